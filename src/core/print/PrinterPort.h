#pragma once

#include "core/print/PageDocument.h"


// Where printed documents go. The application installs the system's printers; tests install a
// scripted printer, so that no test opens a dialog or prints on paper.
class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // The printer-choice dialog: true when the user confirmed a printer, which then takes the output.
    virtual bool choosePrinter() = 0;
    // Sends the pages to the chosen printer; false when they did not get there.
    virtual bool print(const PageDocument& document) = 0;
    // The width of the chosen printer's paper in points; A4 unless the printer says otherwise.
    virtual double paperWidth() const { return PageSetup::PaperWidth; }
};

// Installs the port (not owned); nullptr restores the default, which prints nothing.
void SetPrinterPort(PrinterPort* port);
PrinterPort& CurrentPrinterPort();
