// Lays out a long fixed-width report through the report sequence and renders it to PDF.
#include "GuiBenchmarkMain.h"
#include "core/print/PrintSettings.h"
#include "core/print/PageRenderer.h"
#include "core/print/PrinterPort.h"
#include "core/print/ReportPreview.h"
#include "core/print/ReportSequence.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int ItemsPerPage = 56;  // 60 lines a page: the break follows the item that makes 61

const QString Rule = QString(96, u'-');

// Five lines, the second padded to the width of the rule: 86 + 5 for "Pag. " + 5 for the number =
// 96. With 56 items of one line each they make the 61 lines at which the page breaks.
QStringList heading(int page)
{
    return {Rule,
        QStringLiteral("01/02/2026  LIBRO GIORNALE").leftJustified(86) + QStringLiteral("Pag. ")
            + QString::number(page).rightJustified(5),
        QStringLiteral("Azienda di prova"), Rule,
        QStringLiteral("Data       Conto     Descrizione                           Dare          Avere")};
}

// Keeps the last straight-printed document without copying it.
class KeepingPrinter : public PrinterPort {
public:
    bool choosePrinter() override { return false; }
    bool print(const PageDocument& document) override
    {
        last = &document;
        return true;
    }
    // A pointer to a document owned elsewhere. It is read after layOutReport has returned, so the
    // document has to outlive the ReportSequence that made it.
    const PageDocument* last = nullptr;
};

void layOutReport(int pages)
{
    ReportSequence report(false, heading, Rule);
    report.begin();
    // For 2,500 pages this makes 140,000 items.
    const int items = pages * ItemsPerPage;
    for (int i = 1; i <= items; ++i) {
        const double amount = i * 12.34;
        // Every part is padded, so all rows are 88 characters wide; even the largest amount,
        // 280,000 * 12.34 = 3455200.00, fits its 14 places.
        report.printItem({QStringLiteral("01/02/2026 ") + QString::number(10000000 + i).leftJustified(10)
            + QStringLiteral("Movimento di prova numero ") + QString::number(i).leftJustified(12)
            + QString::number(amount, 'f', 2).rightJustified(14) + QString::number(amount / 3, 'f', 2).rightJustified(15)});
    }
    report.finish({QStringLiteral("Totali").leftJustified(60) + QStringLiteral("0,00").rightJustified(29)});
}

void BM_LayOutReport(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    // The line count is a global setting that the page break depends on. ItemsPerPage was worked
    // out for 60, so the two have to change together.
    PrintLinesPerPage = 60;
    KeepingPrinter printer;
    SetPrinterPort(&printer);
    int produced = 0;
    for (auto _ : state) {
        layOutReport(pages);
        produced = printer.last ? printer.last->pageCount() : 0;
    }
    // The port points to a local object and is cleared before that object is gone.
    SetPrinterPort(nullptr);
    state.counters["pages"] = produced;
    // The pages of all iterations are given as a total, which the library divides by the elapsed
    // time.
    state.counters["pages_per_second"] =
        benchmark::Counter(static_cast<double>(produced) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayOutReport)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PrintReportToPdf(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    PrintLinesPerPage = 60;
    KeepingPrinter printer;
    SetPrinterPort(&printer);
    // Removed with the PDF in it when the function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    int produced = 0;
    for (auto _ : state) {
        layOutReport(pages);
        // The layout and the writing are timed together. A missing document is tested first, as
        // there would be nothing to dereference.
        if (!printer.last || !WriteDocumentPdf(*printer.last, path)) {
            state.SkipWithError("the PDF could not be written");
            break;
        }
        // Set only after the file is written, so a failed run reports no pages.
        produced = printer.last->pageCount();
    }
    SetPrinterPort(nullptr);
    state.counters["pages"] = produced;
    state.counters["pages_per_second"] =
        benchmark::Counter(static_cast<double>(produced) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintReportToPdf)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
