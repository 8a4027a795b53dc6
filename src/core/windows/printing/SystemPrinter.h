#pragma once

#include "core/dialogs/RememberedFolder.h"
#include "core/print/PrinterPort.h"

#include <QPrinter>

// The system's printers. With none installed, the PDF printer stands in: printing writes a PDF file
// that the user chooses. Installed for the lifetime of the object.
// Prints `document` on the printer as the print dialog left it: a file chosen there ("print to
// file") is written as the program's PDF files are, as a path the user chose (see
// own_files::Reached::AsNamed). False when it cannot be printed.
bool PrintOnChosenPrinter(const PageDocument& document, QPrinter& printer);

class SystemPrinter : public PrinterPort {
public:
    SystemPrinter();
    ~SystemPrinter() override;

    bool choosePrinter() override;
    // Copies the driver cannot make are left to the caller (the printer then makes one of each).
    std::optional<PrintRangeAnswer> choosePrintRange(const PrintRangeRequest& request) override;
    bool print(const PageDocument& document) override;
    double paperWidth() const override;
    // Without a printer a series asks for its PDF file once and writes one file per job beside it.
    void beginJobSeries() override;
    void nameNextJob(const QString& name) override;
    void endJobSeries() override;

private:
    bool choosePdfFile();
    bool printSeriesPdf(const PageDocument& document);

    QPrinter m_printer{QPrinter::HighResolution};
    QString m_pdfFile;  // chosen for the next print when no printer is installed
    RememberedFolder m_pdfFolder;
    struct Series {
        bool running = false;
        bool stopped = false;  // its file was not chosen, or a file could not be written
        bool replacing = false;  // the user agreed to replace the files already there
        QString chosenFile{};
        QString jobName{};
    };
    Series m_series;
};
