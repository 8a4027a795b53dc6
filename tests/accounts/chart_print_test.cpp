// The print of the chart of accounts: page text by mastro and by name, the selection of
// customers and suppliers, page breaks, amounts, a failed scan, and the same pages as PDF.
#include "ChartFixture.h"
#include "accounts/ChartPrint.h"
#include "accounts/NewAccount.h"
#include "core/RunValues.h"
#include "core/print/PageRenderer.h"
#include "core/print/PrintSettings.h"
#include "core/print/ReportPreview.h"
#include "support/PdfText.h"
#include "support/ScriptedPrint.h"
#include "support/WidgetTestApp.h"

#include <QDate>
#include <QTemporaryDir>

namespace {

// Prints the chart into a scripted preview and compares the text of the pages line by line. The
// helpers here build the heading and the lines of zero amounts, so whole pages can be spelled out
// as expected lists. Each test first adds accounts to the new company's chart, then calls the
// fixture's print and reads the PageDocument it returns. The last test writes such a document as a
// PDF and holds the text read back against the same document.
const QString Rule(95, QChar(0x00AF));
const QString Headings =
    QStringLiteral("Descrizione                          Saldo iniz.    Progr. dare   Progr. avere    Saldo finale");

QString titleLine(int page)
{
    return QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral("                        PIANO DEI CONTI                               Pag.  ") + QString::number(page);
}

// An account line of zeros in the by-mastro layout.
QString zeros(const QString& nameColumn)
{
    // The name takes 32 columns and the four amounts 62, so a line has 94 characters; the indent
    // of a conto or sottoconto is part of the name column.
    return nameColumn.leftJustified(32) + QStringLiteral("            0,00           0,00           0,00            0,00");
}

class ChartPrint : public ChartFixture {
protected:
    void SetUp() override
    {
        // Both values are program-wide: the name is the third line of each page's heading, and the
        // 60 lines are what the page counts below are worked out from.
        CompanyArchive.Read.Name = QStringLiteral("Azienda di prova");
        PrintLinesPerPage = 60;
    }

    const PageDocument& print(ChartPrintChoices choices)
    {
        // Forced on whatever the test chose, since the document is picked up from the preview.
        choices.preview = true;
        PrintChartOfAccounts(choices);
        // An ASSERT can't stand in a function that returns a value, so an empty preview is noted
        // with EXPECT.
        EXPECT_FALSE(preview.shown.empty());
        // A reference into the preview's own list: the tests finish with it, or copy what they
        // need, before they print again.
        return preview.shown.back();
    }

    // Declared before the preview, so it is built first and destroyed last.
    WidgetTestApp app;
    ScriptedPreview preview;
};

TEST_F(ChartPrint, ByMastroANewCompanysChartOpensEachMastroWithABlankLineAndIndentsItsAccounts)
{
    // The conto has to be saved before the sottoconto that names it as its parent.
    ASSERT_TRUE(SaveNewAccount({ChartLevel::Conto, QStringLiteral("Liquidità"), 0, false, QStringLiteral("Crediti")}).saved);
    ASSERT_TRUE(SaveNewAccount({ChartLevel::Sottoconto, QStringLiteral("Cassa"), -1200000, false, QStringLiteral("Liquidità")}).saved);
    const PageDocument& document = print({.byMastro = true});
    ASSERT_EQ(document.pageCount(), 1);
    // Mastri stand at the margin, conti one blank in and sottoconti two. The two blank lines
    // before "Ricavi" are the one between the natures and the one that opens the mastro.
    EXPECT_EQ(document.pageText(1), (QStringList{
        Rule, titleLine(1), QStringLiteral("Azienda di prova"), Rule, Headings,
        QStringLiteral(" "),
        zeros(QStringLiteral("Crediti")),
        zeros(QStringLiteral(" Crediti clienti")),
        zeros(QStringLiteral(" Liquidità")),
        QStringLiteral("  Cassa                            -1.200.000,00           0,00           0,00   -1.200.000,00"),
        QStringLiteral(" "),
        zeros(QStringLiteral("Debiti")),
        zeros(QStringLiteral(" Debiti verso fornitori")),
        zeros(QStringLiteral(" Imposta Valore Aggiunto")),
        zeros(QStringLiteral("  Iva acquisti")),
        zeros(QStringLiteral("  Iva vendite")),
        zeros(QStringLiteral("  Iva corrispettivi")),
        zeros(QStringLiteral("  Iva indetraibile")),
        zeros(QStringLiteral("  Iva ad esigibilità differita")),
        QStringLiteral(" "),
        QStringLiteral(" "),
        zeros(QStringLiteral("Ricavi")),
        zeros(QStringLiteral(" Ricavi diversi")),
        zeros(QStringLiteral("  Abbuoni su acquisti")),
        QStringLiteral(" "),
        zeros(QStringLiteral("Costi")),
        zeros(QStringLiteral(" Costi diversi")),
        zeros(QStringLiteral("  Abbuoni su vendite")),
        Rule}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ChartPrint, ByNameMastriCarryAStarAndCustomersAndSuppliersOnlyWhenAskedAgentsAlways)
{
    putAccount("00060", "Agente Neri", "ag", "p", "000010000700060");
    putAccount("00061", "Bianchi cliente", "c", "p", "000010000500061");
    putAccount("00062", "Verdi fornitore", "f", "p", "000020000600062");
    // Gives the name column of each line after the five heading lines, with its first character
    // kept as the mark: "*Costi" for a mastro, " Agente Neri" for another account. Trimming takes
    // off the leading blank, so it is put back; a blank line would come out as " ".
    const auto names = [](const PageDocument& document) {
        QStringList columns;
        for (const QString& line : document.pageText(1).mid(5))
            columns << line.left(31).trimmed().prepend(line.startsWith(u'*') ? QString() : QStringLiteral(" "));
        return columns;
    };
    QStringList plain = names(print({.byMastro = false}));
    EXPECT_EQ(plain.first(), QStringLiteral(" Abbuoni su acquisti"));
    EXPECT_TRUE(plain.contains(QStringLiteral("*Costi")));
    EXPECT_TRUE(plain.contains(QStringLiteral(" Agente Neri")));
    EXPECT_FALSE(plain.contains(QStringLiteral(" Bianchi cliente")));
    EXPECT_FALSE(plain.contains(QStringLiteral(" Verdi fornitore")));
    EXPECT_FALSE(plain.contains(QStringLiteral(" ")));  // no blank lines in name order
    // By name the name column is 31 wide, one less than by mastro: 31 + 62 = 93.
    EXPECT_EQ(print({.byMastro = false}).pageText(1)[6].size(), 93);

    const QStringList all = names(print({.byMastro = false, .customers = true, .suppliers = true}));
    EXPECT_TRUE(all.contains(QStringLiteral(" Bianchi cliente")));
    EXPECT_TRUE(all.contains(QStringLiteral(" Verdi fornitore")));
    // The closing rule is counted in both lists, so the difference is exactly the customer and the
    // supplier.
    EXPECT_EQ(all.size(), plain.size() + 2);
}

TEST_F(ChartPrint, PagesBreakOnceTheirCountPassesTheLinesPerPage)
{
    // The codes are padded to five digits because the sort key is made of five-digit parts: mastro
    // 00004, conto 00010, then the account, as in 000040001000100.
    for (int i = 100; i < 200; ++i)
        putAccount(QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("Spesa %1").arg(i), "s", "e",
                   QStringLiteral("0000400010") + QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), "00004");
    const PageDocument& byName = print({.byMastro = false});
    // The new company's 16 accounts and these 100 make 116 lines: 56, 56 and 4.
    ASSERT_EQ(byName.pageCount(), 3);
    const QStringList first = byName.pageText(1);
    // The five heading lines count towards the 60, so the page breaks at 5 + 56 = 61; the closing
    // rule comes on top.
    EXPECT_EQ(first.size(), 5 + 56 + 1);
    EXPECT_EQ(first.last(), Rule);
    EXPECT_EQ(byName.pageText(2)[1], titleLine(2));
    EXPECT_EQ(byName.pageText(3).last(), Rule);

    // By mastro the blank lines opening the mastri count, the one between the two natures does not.
    const PageDocument& byMastro = print({.byMastro = true});
    // Of the 56 counted lines the new company's chart takes 20, its 16 accounts and 4 opening
    // blanks, which leaves 36 for "Spesa 100" to "Spesa 135". The uncounted blank between the
    // natures makes the page one line longer and puts the last account at index 61.
    EXPECT_EQ(byMastro.pageText(1).size(), 5 + 56 + 1 + 1);
    EXPECT_EQ(byMastro.pageText(1)[61], zeros(QStringLiteral("  Spesa 135")));
    EXPECT_EQ(byMastro.pageText(2)[5], zeros(QStringLiteral("  Spesa 136")));
}

TEST_F(ChartPrint, PrintingTwiceGivesTheSameDocument)
{
    // The lines are copied before the second print; page numbers or amounts carried over from the
    // first would show as a difference.
    const QStringList first = print({}).pageText(1);
    EXPECT_EQ(print({}).pageText(1), first);
}

// A chart that can't be read is reported for each pass, so the print never looks complete.
TEST_F(ChartPrint, AScanCutShortByAFailedReadIsReported)
{
    // With the handle closed the reads of the scan fail.
    VmxClose(AccountArchive.Handle);
    print({.byMastro = true});
    QStringList reported;
    for (const auto& message : messages.shown) {
        // Other boxes are passed over, and the part before the first carriage return is cut off,
        // so the check rests on the operation, the archive and the position. The two positions
        // tell the two passes apart.
        if (message.title == QStringLiteral("Errore durante operazione sugli archivi"))
            reported << message.text.section(u'\r', 1);
    }
    EXPECT_EQ(reported, (QStringList{"Operazione: lettura dati\rArchivio: piano conti\rPosizione:  4072",
                                     "Operazione: lettura dati\rArchivio: piano conti\rPosizione:  4073"}));
}

TEST_F(ChartPrint, ThePdfHoldsTheSameLinesInTheSameColumns)
{
    // 80 accounts, the 16 of the new chart and 4 opening blanks count 100 lines, 56 on the first
    // page and 44 on the second.
    for (int i = 100; i < 180; ++i)
        putAccount(QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("Conto n. %1").arg(i), "s", "p",
                   QStringLiteral("0000100005") + QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), "00001");
    const PageDocument document = print({.byMastro = true});
    ASSERT_EQ(document.pageCount(), 2);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("piano.pdf"));
    ASSERT_TRUE(WriteDocumentPdf(document, path));
    const std::vector<QStringList> pages = PdfPages(path, PdfTextPitch(document));
    ASSERT_EQ(int(pages.size()), 2);
    // Pages of the document count from 1, those read from the PDF from 0. Blank lines are taken
    // off both sides, so the lines with text must agree, columns included.
    for (int page = 1; page <= 2; ++page)
        EXPECT_EQ(WithoutBlankLines(pages[page - 1]).join(u'\n').toStdString(),
                  WithoutBlankLines(OnPaper(document, page)).join(u'\n').toStdString()) << "page " << page;
}

} // namespace
