// The journal print and the control print, read back from the page model of the preview.
#include "JournalLines.h"
#include "SampleJournal.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/print/PageRenderer.h"
#include "core/print/PrintSettings.h"
#include "journal/JournalPrint.h"
#include "support/FaultyDisk.h"
#include "support/PageGeometry.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrint.h"
#include "support/WidgetTestApp.h"

#include <QDate>
#include <functional>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

const QString Rule(99, u'-');
const QString Heading2 = QStringLiteral("  Descrizione movimento                Conto                                    Dare          Avere");

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QStringList printHeading(int page)
{
    return {Rule,
            QStringLiteral("Data: ") + today() + QStringLiteral("                           PRIMA NOTA                                 Pag.  ")
                + QString::number(page),
            QStringLiteral("Azienda di prova"), Rule, QStringLiteral("Data reg.    N. e data doc.   Prot."), Heading2};
}

QStringList controlHeading(int page)
{
    return {Rule,
            QStringLiteral("Data: ") + today() + QStringLiteral("                      CONTROLLO PRIMA NOTA                            Pag.  ")
                + QString::number(page),
            QStringLiteral("Azienda di prova"), Rule, QStringLiteral("N.    Data reg.    N. e data doc.   Prot."), Heading2};
}

class JournalPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CompanyArchive.Read.Name = QStringLiteral("Azienda di prova");
        for (const WrittenLine& w : SampleJournal)
            put(w);
    }

    static void put(const WrittenLine& w) { JournalLines::put(w.number, JournalLineOf(w)); }

    // Every page of the one document previewed, one after the other.
    QStringList previewed() const
    {
        EXPECT_EQ(preview.shown.size(), 1u);
        QStringList all;
        if (preview.shown.empty())
            return all;
        for (int page = 1; page <= preview.shown[0].pageCount(); ++page)
            all += preview.shown[0].pageText(page);
        return all;
    }

    static void printRange(const char* from, const char* to, const char* kind)
    {
        PrintJournal({QLatin1String(from), QLatin1String(to), QLatin1String(kind), true});
    }

    WidgetTestApp app;
    JournalLines books;
    ScriptedMessagePresenter boxes;
    ScriptedPreview preview;
    ScriptedPrinter printer;
};

QStringList entryRule(std::initializer_list<int> lines)
{
    QStringList all{Rule};
    for (int i : lines)
        all += SamplePrinted[i];
    return all;
}

TEST_F(JournalPrintTest, AllKindsFromALaterDateAddTheEarlierLinesToTheProgressiveTotalsOnly)
{
    printRange("01/02/2011", "31/03/2011", "tt");
    const QStringList expected = printHeading(1) + entryRule({2, 3}) + entryRule({4, 5, 6})
        + QStringList{Rule,
                      "Totali periodo             Totali progressivi ",
                      "Dare : 1.470,50            Dare : 2.470,50",
                      "Avere: 1.470,50            Avere: 2.470,50",
                      Rule};
    EXPECT_EQ(Lines(previewed()), Lines(expected));
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(JournalPrintTest, OneKindPrintsItsLinesAndThePeriodTotalsOnly)
{
    printRange("01/01/2011", "31/12/2011", "fa");
    EXPECT_EQ(Lines(previewed()), Lines(printHeading(1) + entryRule({4, 5})
                               + QStringList{Rule, "Totali periodo     ", "Dare : 1.000,00", "Avere: 1.220,00", Rule}));

    preview.shown.clear();
    printRange("01/01/2011", "31/12/2011", "mg");
    EXPECT_EQ(Lines(previewed()), Lines(printHeading(1) + entryRule({2, 3}) + entryRule({7, 8})
                               + QStringList{Rule, "Totali periodo     ", "Dare : 260,50", "Avere: 260,50", Rule}));
}

TEST_F(JournalPrintTest, ARangeWithoutLinesPrintsTheHeadingAndZeroTotals)
{
    printRange("01/05/2011", "31/05/2011", "tt");
    EXPECT_EQ(Lines(previewed()), Lines(printHeading(1)
                               + QStringList{Rule, "Totali periodo         Totali progressivi ", "Dare : 0,00            Dare : 2.480,50",
                                             "Avere: 0,00            Avere: 2.480,50", Rule}));
    preview.shown.clear();
    printRange("01/05/2011", "31/05/2011", "co");
    EXPECT_EQ(Lines(previewed()), Lines(printHeading(1) + QStringList{Rule, "Totali periodo     ", "Dare : 0,00", "Avere: 0,00", Rule}));
}

// Six lines a page: the heading fills it, so a new page follows every journal line's two lines,
// and neither the rule before an entry nor the totals start a page by themselves.
TEST_F(JournalPrintTest, WithSixLinesAPageEveryJournalLineEndsItsPage)
{
    PrintLinesPerPage = 6;
    printRange("15/02/2011", "15/02/2011", "tt");
    ASSERT_EQ(preview.shown.size(), 1u);
    const PageDocument& document = preview.shown[0];
    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_EQ(Lines(document.pageText(1)), Lines(printHeading(1) + QStringList{Rule} + SamplePrinted[2] + QStringList{Rule}));
    EXPECT_EQ(Lines(document.pageText(2)), Lines(printHeading(2) + SamplePrinted[3] + QStringList{Rule}));
    EXPECT_EQ(Lines(document.pageText(3)), Lines(printHeading(3)
                                        + QStringList{Rule, "Totali periodo           Totali progressivi ",
                                                      "Dare : 250,50            Dare : 1.250,50", "Avere: 250,50            Avere: 1.250,50",
                                                      Rule}));
}

TEST_F(JournalPrintTest, TheControlPrintRunsInLineNumberOrderFromTheTypedNumber)
{
    const auto control = [](int number, int i) {
        return QStringList{QString::number(number).rightJustified(6, u'0') + u' ' + SamplePrinted[i][0], SamplePrinted[i][1]};
    };
    const QStringList fromFirst = controlHeading(1) + QStringList{Rule} + control(1, 0) + control(2, 1) + QStringList{Rule}
        + control(3, 2) + control(4, 3) + QStringList{Rule} + control(5, 4) + control(6, 5) + control(7, 6) + QStringList{Rule}
        + control(9, 7) + control(10, 8) + QStringList{Rule};
    const QStringList fromDeleted = controlHeading(1) + QStringList{Rule} + control(9, 7) + control(10, 8) + QStringList{Rule};
    const QStringList pastTheEnd = controlHeading(1) + QStringList{Rule};
    const struct {
        const char* typed;
        QStringList pages;
    } cases[] = {{"", fromFirst}, {"0", fromFirst}, {"1", fromFirst}, {"8", fromDeleted}, {"0009", fromDeleted}, {"11", pastTheEnd}, {"12", pastTheEnd}};
    // The last line, of the year before, is never printed.
    JournalLineRecord earlier;
    earlier.RegistrationDate = QStringLiteral("20101231");
    earlier.AccountCode = QStringLiteral("00101");
    earlier.Debit = 5;
    JournalLines::put(11, earlier);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        preview.shown.clear();
        PrintJournalControl(QLatin1String(c.typed), true);
        EXPECT_EQ(Lines(previewed()), Lines(c.pages));
    }
}


// Texts cut to their room keep every column in place; a figure that does not fit its room shows
// "*" across it rather than another number. An account missing from the chart is reported and
// prints without a name.
TEST_F(JournalPrintTest, LongValuesKeepTheColumnsInPlaceAndAMissingAccountPrintsNoName)
{
    const WrittenLine wide = {20, "20110601", "20", "mg", "1234567", "20110601", "123456", "00101", 1234567890.12, 999999999.99,
                          "Descrizione lunga oltre le trentasette colonne"};
    put(wide);
    ASSERT_TRUE(ChosenCompany::putAccount("00102", "s", "00001", "00010"));
    {
        // A name longer than its room; the line without a document number comes first in date and
    // number order, also when its index value is the first date itself.
        AccountRecord account;
        QString indexKey, primaryKey;
        ASSERT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, QStringLiteral("00102"), indexKey, primaryKey, account), 0);
        account.Name = QStringLiteral("Fornitori diversi per servizi di trasporto");
        ASSERT_EQ(VmxPut(AccountArchive.Handle, QStringLiteral("00102"), account, WriteMode::Write), 0);
    }
    put({21, "20110601", "20", "mg", "1234567", "20110601", "123456", "00102", 0, 0.5, "Breve"});
    put({22, "20110601", "20", "mg", "", "", "", "00999", 0, 1, "Conto cancellato"});

    printRange("01/06/2011", "01/06/2011", "mg");
    const QStringList pages = previewed();
    ASSERT_GE(pages.size(), 13);
    EXPECT_EQ(Lines(pages.mid(6, 7)),
              Lines(QStringList{Rule,
                           "01/06/2011      0 //",
                           "  Conto cancellato                                                                             1,00",
                           "01/06/2011******* 01/06/2011******",
                           "  Descrizione lunga oltre le trentasettConto 00101                   *************** 999.999.999,99",
                           "01/06/2011******* 01/06/2011******",
                           "  Breve                                Fornitori diversi per servizi                           0,50"}));
    for (const QString& line : pages)
        EXPECT_LE(line.size(), 99) << line.toStdString();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("Operazione: lettura dati"))) << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[0].text.trimmed().endsWith(QStringLiteral("653"))) << boxes.shown[0].text.toStdString();
}

// The disk stops answering half way: the failed read is reported and the document ends without
// totals, so that the part printed is never taken for the whole period.
TEST_F(JournalPrintTest, AFailedReadEndsThePrintWithoutTotals)
{
    for (int n = 0; n < 600; ++n)
        JournalLines::put(100 + n, "20110701", n % 2 ? 0 : 10, n % 2 ? 10 : 0, 100 + n / 2 * 2);
    FaultyDisk disk;
    // The print reads an account for every line; after some lines every read of the disk fails.
    disk.failReads(30, SQLITE_IOERR_READ);
    printRange("01/07/2011", "31/07/2011", "tt");
    disk.failReads(0, SQLITE_OK);
    const QStringList pages = previewed();
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_FALSE(pages.join(u'\n').contains(QStringLiteral("Totali periodo")));
    EXPECT_EQ(pages.last().toStdString(), Rule.toStdString());
    ASSERT_FALSE(boxes.shown.empty());
    const QString report = boxes.shown.back().text;
    EXPECT_TRUE(report.contains(QStringLiteral("Archivio: mov. contabili"))) << report.toStdString();
}

// In both prints the headings "Dare" and "Avere" end where the debit and credit amounts end, and
// no line runs past the rules.
TEST_F(JournalPrintTest, TheAmountHeadingsEndWhereTheirAmountsEnd)
{
    const struct {
        const char* print;
        std::function<void()> run;
    } prints[] = {
        {"journal", [] { printRange("01/01/2011", "31/12/2011", "tt"); }},
        {"control", [] { PrintJournalControl(QString(), true); }},
    };
    for (const auto& p : prints) {
        SCOPED_TRACE(p.print);
        preview.shown.clear();
        p.run();
        const QStringList lines = previewed();
        ASSERT_GE(lines.size(), 6);
        const QString heading = lines[5];
        const qsizetype debitEnd = heading.indexOf(QStringLiteral("Dare")) + 4;
        const qsizetype creditEnd = heading.indexOf(QStringLiteral("Avere")) + 5;
        static const QRegularExpression amount(QStringLiteral("\\d{1,3}(\\.\\d{3})*,\\d\\d"));
        int debits = 0, credits = 0;
        for (const QString& line : lines) {
            EXPECT_LE(line.size(), Rule.size()) << line.toStdString();
            if (!line.startsWith(QStringLiteral("  ")) || line == heading)
                continue;  // lines B alone carry the amounts of the columns
            for (const QRegularExpressionMatch& m : amount.globalMatch(line)) {
                const qsizetype end = m.capturedEnd();
                debits += end == debitEnd;
                credits += end == creditEnd;
                EXPECT_TRUE(end == debitEnd || end == creditEnd) << line.toStdString();
            }
        }
        EXPECT_EQ(debits, 5);
        EXPECT_EQ(credits, 4);
    }
}

// At the print settings of a program whose parameters were never read (10 points, 10 mm margins,
// portrait), the 99 columns of both prints stay between the margins, in a font no smaller than
// that needs.
TEST_F(JournalPrintTest, EveryLineOfBothPrintsStaysBetweenTheMargins)
{
    ASSERT_EQ(PrintFontSize, 10);
    ASSERT_EQ(PrintLeftMarginText, QStringLiteral("10mm"));
    ASSERT_EQ(ParameterArchive.Read.PrintOrientation, 0);
    printRange("01/01/2011", "31/12/2011", "tt");
    PrintJournalControl(QString(), true);
    ASSERT_EQ(preview.shown.size(), 2u);
    for (const PageDocument& document : preview.shown) {
        SCOPED_TRACE(document.pageText(1).value(1).toStdString());
        EXPECT_LE(WidestLineEdge(document), RightMarginEdge(document) + 1e-9);
        EXPECT_GT(WidestLineEdge(document), RightMarginEdge(document) - 0.02 * document.setup.textWidth());
    }
}

// The PDF of a print holds the page model's lines at their columns.
TEST_F(JournalPrintTest, ThePdfHoldsThePageModelLineForLine)
{
    QTemporaryDir folder;
    printer.pdfPath = folder.filePath(QStringLiteral("prima-nota.pdf"));
    PrintFontSize = 8;  // 99 columns fit across the portrait page
    PrintLeftMarginText = QStringLiteral("10mm");
    PrintJournal({QStringLiteral("01/01/2011"), QStringLiteral("31/12/2011"), QStringLiteral("tt"), false});
    ASSERT_EQ(printer.printed.size(), 1u);
    const PageDocument& document = printer.printed[0];

    constexpr double Pitch = 4.8;  // 0.6 em at 8 points
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-fixed"), QString::number(Pitch), printer.pdfPath, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished()) << "pdftotext (poppler-utils) is needed";
    QStringList onPdf = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f').first().split(u'\n');
    static const QRegularExpression trailing(QStringLiteral("\\s+$"));
    for (QString& line : onPdf)
        line.remove(trailing);
    onPdf.removeIf([](const QString& line) { return line.isEmpty(); });
    const QString margin(qRound(document.setup.leftMargin / Pitch), u' ');
    QStringList expected;
    for (const QString& line : document.pageText(1))
        expected << QString(margin + line).remove(trailing);
    EXPECT_EQ(Lines(onPdf), Lines(expected));
}

} // namespace
