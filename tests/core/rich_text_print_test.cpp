/*
 * Prints RTF through PrintControl and checks the laid-out pages: flow, margins, fonts, colours,
 * table borders and the PDF made from them. Text goes in between beginDocument() and
 * finishDocument(), and the resulting PageDocument holds text runs and rules with their positions
 * in points, which the tests compare with the page settings. With preview off, finishing sends the
 * document to the scripted printer. The PDF test reads the file back with the external programs
 * pdftotext and pdfinfo, which must be installed.
 */
#include "core/print/PageRenderer.h"
#include "core/print/PrintControl.h"
#include "support/ScriptedPrint.h"
#include "support/WidgetTestApp.h"
#include "support/ScriptedPrint.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr double MarginPointsPerMm = 72.0 / 25.4;

// An RTF letter: a bold, coloured heading, numbered lines, a table row and a closing line.
QString letter(int lines)
{
    // The letter names its own paper, upright A4, and side margins of 3000 twips, 150 points. The
    // tests expect the control's settings to win over both: landscape, with 15 mm or about 42.5
    // points at the sides.
    QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}{\\colortbl;\\red200\\green0\\blue0;}"
        "\\paperw11906\\paperh16838\\margl3000\\margr3000"
        "\\pard\\f0\\fs24{\\b\\cf1 Oggetto: estratto conto}\\par ");
    for (int i = 1; i <= lines; ++i)
        rtf += QStringLiteral("Riga %1 dell'estratto, importo %2,00 \\'80\\par ").arg(i).arg(i * 10);
    rtf += QStringLiteral("\\trowd\\cellx3000\\cellx6000\\pard\\intbl Conto\\cell Descrizione\\cell\\row "
                          "\\pard Cordiali saluti}");
    return rtf;
}

// Gives the non-empty lines of each page of the PDF, with runs of spaces reduced to one. pdftotext
// ends each page with a form feed, so the split leaves an empty piece at the end; pieces without
// text are dropped, which means a blank page would not be counted.
std::vector<QStringList> pdfPages(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // The check doesn't stop the function: if the program can't run, the output is empty, no pages
    // are returned and the caller's page count check fails.
    EXPECT_TRUE(pdftotext.waitForFinished()) << "pdftotext (poppler-utils) is needed";
    std::vector<QStringList> pages;
    for (const QString& page : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f')) {
        QStringList lines;
        for (QString line : page.split(u'\n')) {
            line = line.simplified();
            if (!line.isEmpty())
                lines << line;
        }
        if (!lines.isEmpty())
            pages.push_back(lines);
    }
    return pages;
}

// Brings the document's own lines to the form pdfPages() gives, so that column spacing and blank
// lines don't count as differences.
QStringList simplified(QStringList lines)
{
    for (QString& line : lines)
        line = line.simplified();
    lines.removeAll(QString());
    return lines;
}

class RichTextPrint : public ::testing::Test {
protected:
    WidgetTestApp app;
    ScriptedPrinter printer;
    PrintControl control;

    void printLetter(int lines)
    {
        // Margins, orientation and preview mode are set before beginDocument(), so the document is
        // laid out with them; orientation 1 is landscape.
        control.setTopMarginText(QStringLiteral("20mm"));
        control.setLeftMarginText(QStringLiteral("15mm"));
        control.setPageOrientation(1);
        control.setPreviewMode(true);
        control.beginDocument();
        control.printRtfText(letter(lines));
        control.finishDocument();
    }
};

TEST_F(RichTextPrint, ABlockFlowsOverPagesInThePageAreaOfTheSettings)
{
    printLetter(45);
    const PageDocument& document = control.document();
    ASSERT_EQ(control.documentPageCount(), 2);
    EXPECT_TRUE(document.setup.landscape);

    QStringList all;
    for (int page = 1; page <= control.documentPageCount(); ++page)
        all << document.pageText(page);
    QStringList expected{QStringLiteral("Oggetto: estratto conto")};
    for (int i = 1; i <= 45; ++i)
        expected << QStringLiteral("Riga %1 dell'estratto, importo %2,00 €").arg(i).arg(i * 10);
    expected << QStringLiteral("Conto Descrizione") << QStringLiteral("Cordiali saluti");
    EXPECT_EQ(all.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    EXPECT_GT(document.pageText(1).size(), 20) << "each page is filled before the next starts";

    // Every run lies in the page area: left margin on both sides, top margin at top and bottom.
    const double left = 15 * MarginPointsPerMm;
    const double top = 20 * MarginPointsPerMm;
    for (const Page& page : document.pages)
        for (const PageTextRun& run : page.runs) {
            // Positions are in points and a baseline is measured down from the top of the page, so
            // a run reaches from baseline - ascent to baseline + descent. The 1e-6 allows for
            // rounding in the sums.
            EXPECT_GE(run.x, left - 1e-6);
            EXPECT_LE(run.x + run.width, document.setup.width() - left + 1e-6);
            EXPECT_GE(run.baseline - run.ascent, top - 1e-6);
            EXPECT_LE(run.baseline + run.descent, document.setup.height() - top + 1e-6);
        }
    // Bold and colour are set inside a group in the RTF, so they hold for the heading and end with
    // its closing brace; the next run must not be bold. Colour 1 is the first entry after the
    // empty default one.
    const PageTextRun& heading = document.pages[0].runs.front();
    EXPECT_NEAR(heading.x, left, 1e-6);
    EXPECT_TRUE(document.fonts[heading.font].bold);
    EXPECT_EQ(heading.colour, qRgb(200, 0, 0));
    EXPECT_FALSE(document.fonts[document.pages[0].runs[1].font].bold);
}

TEST_F(RichTextPrint, ReportLinesAndRichTextShareThePagesAndAPageMarkStartsAPage)
{
    control.setPreviewMode(true);
    control.beginDocument();
    control.printTextLine(QStringLiteral("Intestazione"));
    // \page moves what follows to page 2, and the later calls carry on from there instead of
    // opening pages of their own. The last text lacks the RTF header and is printed as it stands.
    control.printRtfText(QStringLiteral("{\\rtf1 Prima pagina\\par\\page Seconda pagina}"));
    control.printTextLine(QStringLiteral("Piede"));
    control.printRtfText(QStringLiteral("testo semplice, non RTF"));
    control.finishDocument();

    ASSERT_EQ(control.documentPageCount(), 2);
    EXPECT_EQ(control.document().pageText(1), (QStringList{"Intestazione", "Prima pagina"}));
    EXPECT_EQ(control.document().pageText(2), (QStringList{"Seconda pagina", "Piede", "testo semplice, non RTF"}));
}

TEST_F(RichTextPrint, BorderedCellsGetTheirRulesAndATableRowStaysOnOnePage)
{
    const auto lines = [](int count) {
        QString rtf = QStringLiteral("{\\rtf1 ");
        for (int i = 1; i <= count; ++i)
            rtf += QStringLiteral("Riga %1\\par ").arg(i);
        // The group is left open so that a caller can add more RTF before the closing brace.
        return rtf;
    };
    control.setTopMarginText(QStringLiteral("20mm"));
    control.setPreviewMode(true);
    control.beginDocument();
    control.printRtfText(lines(200) + "}");
    // Lines per page are measured by overfilling a first document, not written as a number, since
    // they depend on the font. Both documents use the same settings, so the count holds for the
    // second one.
    const int perPage = static_cast<int>(control.document().pageText(1).size());

    // A row of three lines after a page that has room for one line more.
    control.beginDocument();
    // This leaves room for one line, while the row needs three because of the \line breaks in its
    // first cell. The whole row must move to page 2, leaving page 1 one line short.
    QString rtf = lines(perPage - 1);
    const QString border = QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs");
    rtf += "\\trowd" + border + "\\cellx3000" + border + "\\cellx6000"
        + "\\pard\\intbl Uno\\line Due\\line Tre\\cell Quattro\\cell\\row\\pard Fine}";
    control.printRtfText(rtf);
    control.finishDocument();

    const PageDocument& document = control.document();
    ASSERT_EQ(control.documentPageCount(), 2);
    EXPECT_EQ(document.pageText(1).last(), QStringLiteral("Riga %1").arg(perPage - 1));
    EXPECT_EQ(document.pageText(2), (QStringList{"Uno Quattro", "Due", "Tre", "Fine"}));
    ASSERT_EQ(document.pages[1].rules.size(), 8u) << "four edges of each of the two cells";
    // The limits start far outside the page, so the first rule replaces both; after the loop they
    // are the upper and lower edges of the table.
    double top = 1e9, bottom = -1e9;
    for (const PageRule& rule : document.pages[1].rules) {
        top = std::min({top, rule.from.y(), rule.to.y()});
        bottom = std::max({bottom, rule.from.y(), rule.to.y()});
    }
    // "Fine" stands below the table and is left out; the other runs must lie strictly between the
    // edges.
    for (const PageTextRun& run : document.pages[1].runs)
        if (run.text != QStringLiteral("Fine")) {
            EXPECT_GT(run.baseline - run.ascent, top);
            EXPECT_LT(run.baseline + run.descent, bottom);
        }
    EXPECT_TRUE(document.pages[0].rules.empty());
}

TEST_F(RichTextPrint, WithoutPreviewTheFinishedDocumentGoesToThePrinter)
{
    control.setPreviewMode(false);
    control.beginDocument();
    control.printRtfText(QStringLiteral("{\\rtf1 {\\i Nota} del giorno}"));
    control.finishDocument();
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].pageText(1), QStringList{"Nota del giorno"});
}

TEST_F(RichTextPrint, ThePdfHoldsTheSameTextPageByPageOnLandscapePaper)
{
    printLetter(45);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lettera.pdf"));
    ASSERT_TRUE(WriteDocumentPdf(control.document(), path));
    const std::vector<QStringList> pages = pdfPages(path);
    ASSERT_EQ(static_cast<int>(pages.size()), control.documentPageCount());
    for (int page = 1; page <= control.documentPageCount(); ++page)
        EXPECT_EQ(pages[page - 1].join(u'\n').toStdString(),
            simplified(control.document().pageText(page)).join(u'\n').toStdString())
            << "page " << page;

    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    ASSERT_TRUE(pdfinfo.waitForFinished());
    // A4 is 595 x 842 points, so the width coming first shows that the landscape setting reached
    // the PDF's page size.
    EXPECT_TRUE(QString::fromUtf8(pdfinfo.readAllStandardOutput()).contains(QRegularExpression("Page size:\\s+842 x 595 pts")));
}

} // namespace
