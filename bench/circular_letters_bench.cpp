// A two-page circular letter with six merge fields printed to PDF for 1,000 customers, each letter
// with its own customer's name and address, against printing the same letter unmerged 1,000 times
// in the same run. The merge (a copy of the letter, its fields filled, each customer read by code)
// must add little to laying out and writing the pages: prints the merged time divided by the
// unmerged one.
#include "MedianReporter.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/Isam.h"
#include "core/print/PageRenderer.h"
#include "core/print/PrinterPort.h"
#include "core/richtext/RichTextFields.h"
#include "office/writer/CircularLetters.h"
#include "office/writer/WriterPages.h"
#include "office/writer/WriterPrint.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

namespace {

constexpr int Customers = 1000;
const PageTwips A4{1134, 1134, 1134, 1134, 16837, 11906};

QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-letters-XXXXXX"));
    return dir;
}

// Every document printed goes to the same PDF file, as a printer without copies would take it.
class PdfPrinter : public PrinterPort {
public:
    PdfPrinter() { SetPrinterPort(this); }
    ~PdfPrinter() override { SetPrinterPort(nullptr); }
    bool choosePrinter() override { return true; }
    bool print(const PageDocument& document) override
    {
        ++documents;
        return WriteDocumentPdf(document, disk().path() + QStringLiteral("/letter.pdf"));
    }
    int documents = 0;
};

QStringList& customerCodes()
{
    static QStringList codes = [] {
        DataPath = disk().path() + u'/';
        CompanyCode = QStringLiteral("AB");
        CurrentYear = QStringLiteral("2024");
        const QString name = ArchiveFullName(ArchiveDefs::AccountArchive);
        CreateArchive(name, ArchiveDefs::AccountArchive);
        VmxOpen(name, 0, 3, AccountArchive.Handle);
        QStringList made;
        VmxBeginWork();
        for (int i = 1; i <= Customers; ++i) {
            AccountRecord record;
            record.Name = QStringLiteral("Cliente %1 Srl").arg(i, 4, 10, QChar(u'0'));
            record.NameLine2 = QStringLiteral("Ufficio amministrazione");
            record.Address = QStringLiteral("Via Garibaldi %1").arg(i);
            record.PostalCode = QStringLiteral("%1").arg(10000 + i);
            record.Town = QStringLiteral("Comune %1").arg(i % 300);
            record.Province = QStringLiteral("TO");
            record.Level = QStringLiteral("c");
            record.TypeTaggedName = QStringLiteral("c") + record.Name;
            const QString code = QStringLiteral("%1").arg(10000 + i, 5, 10, QChar(u'0'));
            VmxPut(AccountArchive.Handle, code, record, WriteMode::Write);
            made << code;
        }
        VmxCommitWork();
        return made;
    }();
    return codes;
}

// Two pages: the address block of six fields, then the body, a page break and more body.
QTextDocument& letter()
{
    static QTextDocument* document = [] {
        auto* made = new QTextDocument;
        QTextCursor cursor(made);
        const auto field = [&](const char* token, const char* after) {
            InsertField(cursor, QString::fromUtf8(token));
            cursor.insertText(QString::fromUtf8(after));
        };
        cursor.insertText(QStringLiteral("Spett.le\n"));
        field("[Ragione sociale 1°]", "\n");
        field("[Ragione sociale 2°]", "\n");
        field("[Indirizzo]", "\n");
        field("[Cap]", " ");
        field("[Città]", " (");
        field("[Prov.]", ")\n\n");
        const QString paragraph = QStringLiteral(
            "Con la presente vi comunichiamo che a partire dal prossimo mese le condizioni di pagamento delle "
            "forniture saranno aggiornate come indicato nel prospetto allegato. ");
        for (int i = 0; i < 10; ++i)
            cursor.insertText(paragraph + u'\n');
        // The second page starts with a page break; the paragraphs after it break no page.
        QTextBlockFormat breakBefore;
        breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.insertBlock(breakBefore);
        for (int i = 0; i < 8; ++i) {
            cursor.insertText(paragraph);
            cursor.insertBlock(QTextBlockFormat());
        }
        cursor.insertText(QStringLiteral("Distinti saluti."));
        return made;
    }();
    return *document;
}

void MergedLetters(benchmark::State& state)
{
    const QStringList& codes = customerCodes();
    PdfPrinter printer;
    for (auto _ : state)
        SendCircularLetters(codes, [](const AccountRecord& account) { PrintCircularLetter(letter(), A4, &account); });
    state.counters["pages"] = ComposeWriterPages(letter(), A4).pageCount();
    state.counters["letters"] = printer.documents / double(state.iterations());
}

void UnmergedLetters(benchmark::State& state)
{
    customerCodes();
    PdfPrinter printer;
    for (auto _ : state)
        for (int i = 0; i < Customers; ++i)
            CurrentPrinterPort().print(ComposeWriterPages(letter(), A4));
    state.counters["letters"] = printer.documents / double(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    constexpr int Rounds = 3;
    for (int round = 1; round <= Rounds; ++round) {
        // The two sides take turns, so that other work on the machine weighs on both alike.
        benchmark::RegisterBenchmark("MergedLetters", MergedLetters)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("UnmergedLetters", UnmergedLetters)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double merged = reporter.median("MergedLetters");
    const double unmerged = reporter.median("UnmergedLetters");
    if (merged > 0 && unmerged > 0)
        std::printf("%d letters of two pages to PDF (medians): merged %.0f ms, unmerged %.0f ms; merged / unmerged %.2f "
                    "(median of the rounds' ratios %.2f)\n",
            Customers, merged, unmerged, merged / unmerged, reporter.medianRatio("MergedLetters", "UnmergedLetters"));
    benchmark::Shutdown();
    return 0;
}
