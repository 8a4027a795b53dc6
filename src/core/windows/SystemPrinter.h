#pragma once

#include "core/print/PrinterPort.h"

#include <QPrinter>

// The system's printers. With none installed, the PDF printer stands in: printing writes a PDF file
// that the user chooses. Installed for the lifetime of the object.
class SystemPrinter : public PrinterPort {
public:
    SystemPrinter();
    ~SystemPrinter() override;

    bool choosePrinter() override;
    // Copies the driver cannot make are left to the caller (the printer then makes one of each).
    std::optional<PrintRangeAnswer> choosePrintRange(const PrintRangeRequest& request) override;
    bool print(const PageDocument& document) override;
    double paperWidth() const override;

private:
    bool choosePdfFile();

    QPrinter m_printer{QPrinter::HighResolution};
    QString m_pdfFile;  // chosen for the next print when no printer is installed
};
