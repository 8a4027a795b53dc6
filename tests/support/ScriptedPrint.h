#pragma once

#include "core/print/PrinterPort.h"
#include "core/print/ReportPreview.h"

#include <deque>
#include <vector>

// Records every previewed document and prints it when the next queued answer is true
// (closes without printing when the queue is empty). Installed while it lives.
class ScriptedPreview : public PreviewPresenter {
public:
    ScriptedPreview() { SetPreviewPresenter(this); }
    ~ScriptedPreview() override { SetPreviewPresenter(nullptr); }

    PrintOutcome present(PrintControl& control) override;

    std::deque<bool> printAnswers;
    std::vector<PageDocument> shown;
};

// Records every printed document and answers the printer dialog from a queue (cancelled when the
// queue is empty), the print dialog with copies and page range from a queue of its own (cancelled
// when it is empty or holds nothing). With `pdfPath` set, each print is also written there as a PDF file.
// With `failNextPrint` set, the next print fails (the document is not recorded) and the flag drops.
class ScriptedPrinter : public PrinterPort {
public:
    ScriptedPrinter() { SetPrinterPort(this); }
    ~ScriptedPrinter() override { SetPrinterPort(nullptr); }

    bool choosePrinter() override;
    std::optional<PrintRangeAnswer> choosePrintRange(const PrintRangeRequest& request) override;
    bool print(const PageDocument& document) override;
    void nameNextJob(const QString& name) override { jobNames.push_back(name); }

    std::deque<bool> dialogAnswers;
    std::deque<std::optional<PrintRangeAnswer>> rangeAnswers;
    std::vector<PrintRangeRequest> rangeRequests;
    int dialogsShown = 0;
    QString pdfPath;
    bool failNextPrint = false;
    std::vector<PageDocument> printed;
    std::vector<QString> jobNames;  // of the jobs of a series, as each was named
};
