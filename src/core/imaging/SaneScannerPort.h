#pragma once

#include "core/imaging/ScannerPort.h"

// The scanners SANE knows. SANE is started at the first call (so that SANE_CONFIG_DIR set before
// counts) and ended by endSession, or at the latest as the application object goes, before the
// program's statics are destroyed: some backends crash when ended after their own statics. Its
// calls never overlap, whichever thread makes them.
class SaneScannerPort : public ScannerPort {
public:
    QList<ScanSource> sources() override;
    ScanResult acquire(const QString& sourceName) override;
    void endSession() override;
};
