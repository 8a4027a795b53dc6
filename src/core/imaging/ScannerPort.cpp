/*
 * Keeps the port in use and a count of the scanners' users, both plain statics without a lock.
 */
#include "core/imaging/ScannerPort.h"

#include "core/imaging/SaneScannerPort.h"

namespace {

ScannerPort* chosenPort = nullptr;
int scannerUses = 0;

} // namespace

ScannerPort& CurrentScannerPort()
{
    if (chosenPort)
        return *chosenPort;
    // Made at the first call that finds no chosen port.
    static SaneScannerPort sane;
    return sane;
}

void SetScannerPort(ScannerPort* port)
{
    chosenPort = port;
}

ScannerUse::ScannerUse()
{
    ++scannerUses;
}

ScannerUse::~ScannerUse()
{
    if (--scannerUses == 0)
        CurrentScannerPort().endSession();
}

int ScannerUse::held()
{
    return scannerUses;
}
