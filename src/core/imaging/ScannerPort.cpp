#include "core/imaging/ScannerPort.h"

#include "core/imaging/SaneScannerPort.h"

namespace {

ScannerPort* chosenPort = nullptr;

} // namespace

ScannerPort& CurrentScannerPort()
{
    if (chosenPort)
        return *chosenPort;
    static SaneScannerPort sane;
    return sane;
}

void SetScannerPort(ScannerPort* port)
{
    chosenPort = port;
}
