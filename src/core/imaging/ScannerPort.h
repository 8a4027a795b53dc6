#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The scanners the program can take page images from. SANE stands behind them in the program;
// tests may put a port of their own in its place.

struct ScanSource {
    QString name;   // the device name the source is opened by
    QString label;  // what the user picks it by
};

// One acquisition: the page, or why there is none.
struct ScanResult {
    QImage image;
    QString error;
    bool ok() const { return !image.isNull(); }
};

class ScannerPort {
public:
    virtual ~ScannerPort() = default;
    // The sources in the order the scanner layer lists them.
    virtual QList<ScanSource> sources() = 0;
    // Scans one page from the source named `sourceName`. It blocks for as long as the device takes
    // and may run on a worker thread.
    virtual ScanResult acquire(const QString& sourceName) = 0;
    // Ends the use of the scanner layer (SANE unloads its backends); the next call starts it again.
    virtual void endSession() {}
};

// The port in use: SANE's unless SetScannerPort put another in place.
ScannerPort& CurrentScannerPort();
// Puts `port` in place of SANE's (nullptr: SANE's again); the caller keeps it alive meanwhile.
void SetScannerPort(ScannerPort* port);

// Held by each window that uses the scanners. When the last one goes, the port in use ends its
// session: the scanner layer is ended at a point the program controls, while everything it
// relies on still lives, never as the program's statics are destroyed.
class ScannerUse {
public:
    ScannerUse();
    ~ScannerUse();
    ScannerUse(const ScannerUse&) = delete;
    ScannerUse& operator=(const ScannerUse&) = delete;

    // How many uses are held now.
    static int held();
};
