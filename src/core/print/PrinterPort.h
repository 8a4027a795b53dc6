#pragma once

#include "core/print/PageDocument.h"

#include <QString>

#include <optional>

// The print dialog of a document of several pages: copies and a page range, the pages counted from 1.
struct PrintRangeRequest {
    int copies = 1;
    int fromPage = 1;
    int toPage = 1;
    int minPage = 1;
    int maxPage = 1;
};

struct PrintRangeAnswer {
    int copies = 1;
    bool pageRange = false;  // false: every page
    int fromPage = 1;
    int toPage = 1;
    // The printer makes the copies of one document sent once; otherwise the caller sends the pages
    // as many times as there are copies.
    bool printerMakesCopies = false;
};

// Where printed documents go. The application installs the system's printers; tests install a
// scripted printer, so that no test opens a dialog or prints on paper.
class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // The printer-choice dialog: true when the user confirmed a printer, which then takes the output.
    virtual bool choosePrinter() = 0;
    // The print dialog with copies and page range; nothing when it was cancelled. The printer chosen
    // takes the output. By default the printer choice, for one copy of every page.
    virtual std::optional<PrintRangeAnswer> choosePrintRange(const PrintRangeRequest& request)
    {
        if (!choosePrinter())
            return std::nullopt;
        return PrintRangeAnswer{1, false, request.minPage, request.maxPage, false};
    }
    // Sends the pages to the chosen printer; false when they did not get there.
    virtual bool print(const PageDocument& document) = 0;
    // The width of the chosen printer's paper in points; A4 unless the printer says otherwise.
    virtual double paperWidth() const { return PageSetup::PaperWidth; }

    // A series of jobs printed one after the other without a dialog, one for each recipient, each
    // named before it is sent (the recipient's account code). A printer that writes files asks for
    // the file once for the whole series and writes one file per job (`SeriesJobFilePath`).
    virtual void beginJobSeries() {}
    virtual void nameNextJob(const QString&) {}
    virtual void endJobSeries() {}
};

// The file of one job of a series: the chosen file's name with "_" and the job's name added before
// its extension ("circolare.pdf" and "00101" give "circolare_00101.pdf").
QString SeriesJobFilePath(const QString& chosen, const QString& jobName);

// The current printer port's series of jobs while it lives.
class PrintJobSeries {
public:
    PrintJobSeries();
    ~PrintJobSeries();
    PrintJobSeries(const PrintJobSeries&) = delete;
    PrintJobSeries& operator=(const PrintJobSeries&) = delete;
    void nameNextJob(const QString& name);

private:
    PrinterPort& m_port;
};

// Installs the port (not owned); nullptr restores the default, which prints nothing.
void SetPrinterPort(PrinterPort* port);
PrinterPort& CurrentPrinterPort();
