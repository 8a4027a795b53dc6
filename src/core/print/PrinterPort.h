#pragma once

#include "core/print/PageDocument.h"

#include <deque>
#include <vector>

// Where printed documents go. The application installs the system's printers; tests install a
// scripted printer, so that no test opens a dialog or prints on paper.
class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // The printer-choice dialog: true when the user confirmed a printer, which then takes the output.
    virtual bool choosePrinter() = 0;
    // Sends the pages to the chosen printer; false when they did not get there.
    virtual bool print(const PageDocument& document) = 0;
};

// Installs the port (not owned); nullptr restores the default, which prints nothing.
void SetPrinterPort(PrinterPort* port);
PrinterPort& CurrentPrinterPort();

// Records every printed document and answers the printer dialog from a queue (cancelled when the
// queue is empty). With `pdfPath` set, each print is also written there as a PDF file.
class ScriptedPrinter : public PrinterPort {
public:
    ScriptedPrinter() { SetPrinterPort(this); }
    ~ScriptedPrinter() override { SetPrinterPort(nullptr); }

    bool choosePrinter() override;
    bool print(const PageDocument& document) override;

    std::deque<bool> dialogAnswers;
    int dialogsShown = 0;
    QString pdfPath;
    std::vector<PageDocument> printed;
};
