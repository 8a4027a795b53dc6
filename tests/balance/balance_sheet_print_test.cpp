// The balance-sheet print, read back from the page model of the preview: the four sides with
// their titles, conto headings and closing lines, the page length and the numbered sheets.
#include "balance/BalanceSheetFill.h"
#include "balance/BalanceSheetPrint.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/print/PrintSettings.h"
#include "core/sheet/SheetModel.h"
#include "core/print/PageRenderer.h"
#include "support/ChosenCompany.h"
#include "support/PdfText.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrint.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Frame(95, QChar(0xAF));
const QString Rule(45, QChar(0xAF));

FourDecimalAmount euros(double amount)
{
    return FourDecimalAmount::fromDouble(amount);
}

// A row line: the name in 30 characters, the figure right-aligned in 15.
QString line(const char* name, const char* figure = "")
{
    return QString::fromUtf8(name).leftJustified(30) + QString::fromLatin1(figure).rightJustified(15);
}

QString blanks(int count)
{
    return QString(count, u' ');
}

class BalanceSheetPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        CompanyArchive.Read.Name = QStringLiteral("Società Forlì");
        CompanyArchive.Read.Address = QStringLiteral("Via Roma 1");
        CompanyArchive.Read.Town = QStringLiteral("Forlì");
        CompanyArchive.Read.VatNumber = QStringLiteral("01234567890");
        const struct {
            const char* code;
            const char* name;
            const char* conto;
        } accounts[] = {
            {"00005", "Crediti clienti", "00005"},
            {"00006", "Debiti verso fornitori", "00006"},
            {"00010", "Banche", "00010"},
            {"00011", "Banca Forlì", "00010"},
            {"00012", "Cassa contanti", "00010"},
            {"00020", "Patrimonio", "00020"},
            {"00013", "Capitale sociale", "00020"},
            {"00030", "Ricavi vendite", "00030"},
            {"00031", "Vendite merci", "00030"},
            {"00040", "Costi acquisti", "00040"},
            {"00041", "Acquisti merci", "00040"},
        };
        for (const auto& a : accounts) {
            AccountRecord account;
            account.Name = QString::fromUtf8(a.name);
            account.ContoCode = QLatin1String(a.conto);
            ASSERT_EQ(VmxPut(AccountArchive.Handle, QLatin1String(a.code), account, WriteMode::Write), 0);
        }
    }
    void TearDown() override { PrintLinesPerPage = 65; }

    // Every page of the one document previewed, a "\f" line between pages, each line without its
    // trailing blanks.
    std::string previewed()
    {
        EXPECT_EQ(preview.shown.size(), 1u);
        QStringList lines;
        for (const PageDocument& document : preview.shown)
            for (int page = 1; page <= document.pageCount(); ++page) {
                if (page > 1)
                    lines += QStringLiteral("\f");
                for (QString line : document.pageText(page)) {
                    while (line.endsWith(u' '))
                        line.chop(1);
                    lines += line;
                }
            }
        preview.shown.clear();
        return lines.join(u'\n').toStdString();
    }

    static BalanceSheetChoice choice(bool fromJournal = false)
    {
        BalanceSheetChoice chosen;
        chosen.fromJournal = fromJournal;
        chosen.from = QStringLiteral("01/01/2011");
        chosen.to = QStringLiteral("30/06/2011");
        chosen.printDate = QStringLiteral("15/07/2011");
        chosen.fullHeading = false;
        chosen.preview = true;
        return chosen;
    }

    static std::string joined(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

    WidgetTestApp app;
    TempDataDir dir;
    ChosenCompany chosen{"AB", "2011"};
    ScriptedMessagePresenter messages;
    ScriptedPreview preview;
};

// The chart's figures with a profit: the customers' row heads the assets without a heading, a row
// under another conto after it takes one; the profit closes the liabilities; the costs and the
// revenues each start with their conto heading; a revenue account with a debit balance is a cost.
TEST_F(BalanceSheetPrint, TheFourSidesOfTheChartsFiguresWithAProfit)
{
    const BalanceStatements statements{
        {{"00005", euros(1500), {}}, {"00006", euros(-200), {}}, {"00011", euros(1234567.5), {}},
         {"00012", euros(0), {}}, {"00013", euros(-1000000), {}}},
        {{"00031", euros(-900), {}}, {"00041", euros(600), {}}, {"00030", euros(50), {}}},
    };
    PrintBalanceStatements(choice(), statements);
    const QString heading = QStringLiteral("Data: 15/07/2011") + blanks(20) + QStringLiteral("SITUAZIONE PATRIMONIALE") + blanks(29) + QStringLiteral("Pag. ");
    const QString pnl = QStringLiteral("Data: 15/07/2011") + blanks(25) + QStringLiteral("PROFITTI E PERDITE") + blanks(29) + QStringLiteral("Pag. ");
    EXPECT_EQ(previewed(), joined({
        Frame, heading + u'1', QStringLiteral("Società Forlì"), Frame, QString(), QStringLiteral("A T T I V I T A'"),
        line("Crediti clienti", "1.500,00"),
        QStringLiteral("Banche"),
        line("Banca Forlì", "1.234.567,50"),
        Rule,
        line("Totale a pareggio", "1.236.067,50"),
        QStringLiteral("\f"),
        Frame, heading + u'2', QStringLiteral("Società Forlì"), Frame, QString(), QStringLiteral("P A S S I V I T A'"),
        line("Debiti verso fornitori", "200,00"),
        QStringLiteral("Patrimonio"),
        line("Capitale sociale", "1.000.000,00"),
        Rule,
        line("Utile d'esercizio", "235.867,50"),
        Rule,
        line("Totale a pareggio", "1.236.067,50"),
        QStringLiteral("\f"),
        Frame, pnl + u'3', QStringLiteral("Società Forlì"), Frame, QString(), QStringLiteral("C O S T I"),
        QStringLiteral("Costi acquisti"),
        line("Acquisti merci", "600,00"),
        QStringLiteral("Ricavi vendite"),
        line("Ricavi vendite", "50,00"),
        Rule,
        line("Utile d'esercizio", "250,00"),
        Rule,
        line("Totale a pareggio", "900,00"),
        QStringLiteral("\f"),
        Frame, pnl + u'4', QStringLiteral("Società Forlì"), Frame, QString(), QStringLiteral("R I C A V I"),
        QStringLiteral("Ricavi vendite"),
        line("Vendite merci", "900,00"),
        Rule,
        line("Totale a pareggio", "900,00"),
    }));
}

// The document the printer gets, written to PDF: the preview's lines in the same columns.
TEST_F(BalanceSheetPrint, ThePdfHoldsThePreviewsLines)
{
    BalanceSheetChoice chosen = choice(true);
    chosen.fullHeading = true;
    PrintBalanceStatements(chosen, {{{"00005", euros(1500), {}}, {"00011", euros(1234567.5), {}}, {"00013", euros(-1000000), {}}},
                                    {{"00031", euros(-900), {}}, {"00041", euros(600), {}}}});
    ASSERT_EQ(preview.shown.size(), 1u);
    const PageDocument& document = preview.shown[0];
    ASSERT_EQ(document.pageCount(), 4);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bilancio.pdf"));
    ASSERT_TRUE(WriteDocumentPdf(document, path));
    const std::vector<QStringList> pages = PdfPages(path, PdfTextPitch(document));
    ASSERT_EQ(int(pages.size()), document.pageCount());
    for (int page = 1; page <= document.pageCount(); ++page)
        EXPECT_EQ(WithoutBlankLines(pages[std::size_t(page - 1)]).join(u'\n').toStdString(),
                  WithoutBlankLines(OnPaper(document, page)).join(u'\n').toStdString())
            << "page " << page;
}

// The journal's figures with a loss and the full heading; empty statements close with a total
// without a figure; the loss stands under the assets and under the revenues where it belongs.
TEST_F(BalanceSheetPrint, TheJournalsFiguresWithALossAndEmptySides)
{
    BalanceSheetChoice chosen = choice(true);
    chosen.fullHeading = true;
    PrintBalanceStatements(chosen, {{{"00013", euros(-80), {}}}, {}});
    const QString heading =
        QStringLiteral("Data: 15/07/2011") + blanks(10) + QStringLiteral("SITUAZIONE PATRIMONIALE (01/01/2011-30/06/2011)")
        + blanks(15) + QStringLiteral("Pag. ");
    const QString pnl =
        QStringLiteral("Data: 15/07/2011") + blanks(14) + QStringLiteral("PROFITTI E PERDITE (01/01/2011-30/06/2011)")
        + blanks(16) + QStringLiteral("Pag. ");
    const QStringList company{QStringLiteral("Società Forlì"), QStringLiteral("Via Roma 1"), QStringLiteral("Forlì"),
                              QStringLiteral("P.IVA 01234567890")};
    const auto top = [&](const QString& line, const char* title) {
        return QStringList{Frame, line} + company + QStringList{Frame, QString(), QLatin1String(title)};
    };
    EXPECT_EQ(previewed(), joined(top(heading + u'1', "A T T I V I T A'") + QStringList{
        Rule,
        line("Perdita d'esercizio", "80,00"),
        Rule,
        line("Totale a pareggio", "80,00"),
        QStringLiteral("\f")} + top(heading + u'2', "P A S S I V I T A'") + QStringList{
        QStringLiteral("Patrimonio"),
        line("Capitale sociale", "80,00"),
        Rule,
        line("Totale a pareggio", "80,00"),
        QStringLiteral("\f")} + top(pnl + u'3', "C O S T I") + QStringList{
        Rule,
        QStringLiteral("Totale a pareggio"),
        QStringLiteral("\f")} + top(pnl + u'4', "R I C A V I") + QStringList{
        Rule,
        QStringLiteral("Totale a pareggio")}));
}

// With 30 lines a page, a side's first page holds 25 rows, the next ones 26, a conto heading
// taking a row's place; the conto is not repeated on the new page. Numbered sheets from 5 with the
// year: the sheet number on the company line advances on every page, and no page number.
TEST_F(BalanceSheetPrint, PagesOfThirtyLinesOnNumberedSheets)
{
    PrintLinesPerPage = 30;
    BalanceSheetChoice chosen = choice();
    chosen.numberedSheets = true;
    chosen.sheetWithYear = true;
    chosen.firstSheet = 5;
    BalanceStatements statements;
    statements.balanceSheet.push_back({"00005", euros(1), {}});  // no heading: the customers' conto
    for (int n = 0; n < 60; ++n)
        statements.balanceSheet.push_back({"00011", euros(1), {}});
    PrintBalanceStatements(chosen, statements);
    ASSERT_EQ(preview.shown.size(), 1u);
    const PageDocument& document = preview.shown.front();
    const auto rowsOn = [&](int page) {
        int rows = 0;
        for (const QString& line : document.pageText(page))
            rows += line.startsWith(QStringLiteral("Banca")) || line.startsWith(QStringLiteral("Crediti"))
                    || line.startsWith(QStringLiteral("Banche"));
        return rows;
    };
    // 61 rows and one conto heading: 25, 26, then the last 11.
    EXPECT_EQ(rowsOn(1), 25);
    EXPECT_EQ(rowsOn(2), 26);
    EXPECT_EQ(rowsOn(3), 11);
    ASSERT_EQ(document.pageCount(), 6);
    for (int page = 1; page <= 6; ++page) {
        const QStringList lines = document.pageText(page);
        EXPECT_EQ(lines[1], QStringLiteral("Data: 15/07/2011") + blanks(20)
                                + (page <= 4 ? QStringLiteral("SITUAZIONE PATRIMONIALE") : QStringLiteral("PROFITTI E PERDITE")));
        EXPECT_EQ(lines[2].toStdString(),
                  (QStringLiteral("Società Forlì").leftJustified(87) + QStringLiteral("2011/") + QString::number(page + 4)).toStdString());
    }
    // The page breaks after a row with the frame rule; the side's end has none before its new page.
    EXPECT_EQ(document.pageText(1).last(), Frame);
    EXPECT_EQ(document.pageText(3).last(), line("Totale a pareggio", "61,00"));
}

} // namespace

namespace {

using BalanceSheetFill = BalanceSheetPrint;

// The journal's figures into the sheet without the full heading: the period under the company,
// the four sides one below the other, a profit under the liabilities, empty sides with totals of 0.
// The chart's figures with the full heading start one row lower and title "PASSIVITA' ".
TEST_F(BalanceSheetFill, TheSidesOneBelowTheOther)
{
    const BalanceStatements statements{{{"00005", euros(1500), {}}, {"00013", euros(-1000), {}}}, {}};
    sheet::SheetModel journalSheet;
    FillBalanceSheet(journalSheet, choice(true), statements);
    const struct {
        int row;
        const char* a;
        const char* b;
    } cells[] = {
        {1, "Data: 15/07/2011", ""}, {2, "Società Forlì", ""}, {3, "", ""},
        {4, "Periodo: dal 01/01/2011 al 30/06/2011", ""}, {5, "", ""},
        {6, "SITUAZIONE PATRIMONIALE", ""}, {7, "ATTIVITA'", ""}, {8, "Crediti clienti", "1.500,00"},
        {9, "Totale a pareggio   ", "1.500,00"}, {10, "", ""},
        {11, "PASSIVITA'", ""}, {12, "Patrimonio", ""}, {13, "Capitale sociale", "1.000,00"},
        {14, "Utile d'esercizio ", "500,00"}, {15, "Totale a pareggio   ", "1.500,00"}, {16, "", ""}, {17, "", ""},
        {18, "PROFITTI E PERDITE", ""}, {19, "COSTI", ""}, {20, "Totale a pareggio   ", "0,00"},
        {22, "RICAVI", ""}, {23, "Totale a pareggio   ", "0,00"}, {24, "", ""},
    };
    for (const auto& cell : cells) {
        EXPECT_EQ(journalSheet.cellText(cell.row, 1).toStdString(), cell.a) << cell.row;
        EXPECT_EQ(journalSheet.cellText(cell.row, 2).toStdString(), cell.b) << cell.row;
    }

    BalanceSheetChoice chosen = choice();
    chosen.fullHeading = true;
    sheet::SheetModel chartSheet;
    FillBalanceSheet(chartSheet, chosen, statements);
    EXPECT_EQ(chartSheet.cellText(5, 1), QStringLiteral("P.IVA 01234567890"));
    EXPECT_EQ(chartSheet.cellText(7, 1), QStringLiteral("SITUAZIONE PATRIMONIALE"));
    EXPECT_EQ(chartSheet.cellText(12, 1), QStringLiteral("PASSIVITA' "));
}

} // namespace
