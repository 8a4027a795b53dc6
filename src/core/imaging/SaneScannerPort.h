#pragma once

#include "core/imaging/ScannerPort.h"

// The scanners SANE knows. SANE is started at the first call and ended when the program ends;
// its calls never overlap, whichever thread makes them.
class SaneScannerPort : public ScannerPort {
public:
    QList<ScanSource> sources() override;
    ScanResult acquire(const QString& sourceName) override;
};
