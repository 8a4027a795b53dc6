/*
 * Checks the path from a letter to the printer: composing pages on the letter's own paper,
 * choosing the pages and copies, merging a recipient and sending the job. The scripted printer
 * supplies the dialog answers and keeps each printed document, so tests read the output back as
 * text. Merging must leave the letter untouched, because one letter serves many recipients.
 * Circular letters take the same path without the dialog, with one job for each account found by
 * its code.
 */
#include "WriterFixture.h"

#include "office/writer/CircularLetters.h"
#include "office/writer/MergeFields.h"
#include "office/writer/WriterPages.h"
#include "office/writer/WriterPrint.h"

#include <QTextBlockFormat>

namespace {

// A5 with margins of 2 cm.
const PageTwips SmallPage{1134, 1134, 1134, 1134, 11906, 8418};

// A letter of `pages` pages, each starting with "Pagina n" and a field of the recipient's town.
void writePages(QTextDocument& document, int pages)
{
    QTextCursor cursor(&document);
    for (int page = 1; page <= pages; ++page) {
        // The break belongs to the block that starts a new page. Page 1 uses the block every
        // document already has, so no blank page comes before it.
        if (page > 1) {
            QTextBlockFormat breakBefore;
            breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(breakBefore);
        }
        cursor.insertText(QStringLiteral("Pagina %1 ").arg(page));
        InsertField(cursor, QStringLiteral("[Città]"));
    }
}

// Takes the first line of each page, counting pages from 1. A page without text gives an empty
// string, so the list stays as long as the document.
QStringList firstLines(const PageDocument& pages)
{
    QStringList lines;
    for (int page = 1; page <= pages.pageCount(); ++page)
        lines << pages.pageText(page).value(0);
    return lines;
}

class WriterPrintTest : public WriterTest {
protected:
    ScriptedPrinter printer;
};

TEST_F(WriterPrintTest, PagesOfTheDocumentOnItsOwnPaper)
{
    QTextDocument empty;
    EXPECT_EQ(ComposeWriterPages(empty, SmallPage).pageCount(), 1) << "an empty letter is one blank page";
    QTextDocument letter;
    writePages(letter, 3);
    const PageDocument pages = ComposeWriterPages(letter, SmallPage);
    ASSERT_EQ(pages.pageCount(), 3);
    EXPECT_EQ(firstLines(pages), (QStringList{QStringLiteral("Pagina 1 [Città]"), QStringLiteral("Pagina 2 [Città]"),
                                     QStringLiteral("Pagina 3 [Città]")}));
    // The page setup is in points, 20 twips each: 8418 twips are 420,9 points wide and 11906 are
    // 595,3 high.
    EXPECT_NEAR(pages.setup.width(), 8418 / 20.0, 1e-6);
    EXPECT_NEAR(pages.setup.height(), 11906 / 20.0, 1e-6);
    EXPECT_NEAR(pages.pages[0].runs.front().x, 1134 / 20.0, 0.5) << "the text starts at the left margin";

    // A long text flows over pages within the margins.
    QTextDocument longLetter;
    QTextCursor cursor(&longLetter);
    for (int line = 1; line <= 120; ++line)
        cursor.insertText(QStringLiteral("Riga %1\n").arg(line));
    const PageDocument flowing = ComposeWriterPages(longLetter, SmallPage);
    EXPECT_GT(flowing.pageCount(), 2);
    // The bottom of a run is its baseline plus its descent. It may reach at most (11906 - 1134) /
    // 20 = 538,6 points, where the bottom margin begins; testing the baseline alone would let
    // descenders hang into the margin.
    for (const Page& page : flowing.pages)
        for (const PageTextRun& run : page.runs)
            EXPECT_LE(run.baseline + run.descent, (11906 - 1134) / 20.0 + 1e-6);
}

TEST_F(WriterPrintTest, PrintedPageOrder)
{
    struct Case {
        int copies, from, to, pageCount;
        std::vector<int> order;
    };
    // Copies repeat the whole range, 2, 3, 2, 3, and not page by page. An end beyond the document
    // is cut to its last page, so 2-9 of 3 gives 2, 3. A range that starts after the last page or
    // runs backwards gives no pages.
    const Case cases[] = {
        {3, 2, 3, 5, {2, 3, 2, 3, 2, 3}},
        {1, 1, 3, 3, {1, 2, 3}},
        {2, 1, 1, 1, {1, 1}},
        {1, 2, 9, 3, {2, 3}},
        {1, 4, 9, 3, {}},
        {1, 3, 2, 5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintedPageOrder(c.copies, c.from, c.to, c.pageCount), c.order)
            << c.copies << " copies of " << c.from << "-" << c.to << " of " << c.pageCount;
}

// Three copies of pages 2 to 3 on a printer that makes no copies: six sheets 2, 3, 2, 3, 2, 3,
// with the recipient's town, and the letter keeps its tokens.
TEST_F(WriterPrintTest, CopiesOfARangeWithTheRecipientMerged)
{
    QTextDocument letter;
    writePages(letter, 4);
    // The answer asks for three copies of the range 2 to 3, and its last member says that the
    // printer does not make copies itself. The repeats must therefore be in the pages of the
    // single job.
    printer.rangeAnswers.push_back(PrintRangeAnswer{3, true, 2, 3, false});
    ASSERT_TRUE(PrintWriterDocument(letter, SmallPage, QStringLiteral("Rossi Mario")));
    ASSERT_EQ(printer.rangeRequests.size(), 1u);
    // The dialog is offered the page count of the composed letter, so the pages have to be
    // composed before it opens.
    EXPECT_EQ(printer.rangeRequests[0].maxPage, 4);
    EXPECT_EQ(printer.rangeRequests[0].toPage, 4);
    ASSERT_EQ(printer.printed.size(), 1u);
    const QString two = QStringLiteral("Pagina 2 Torino"), three = QStringLiteral("Pagina 3 Torino");
    EXPECT_EQ(firstLines(printer.printed[0]), (QStringList{two, three, two, three, two, three}));
    EXPECT_EQ(FieldText(letter, 1), QStringLiteral("[Città]"));
    EXPECT_EQ(letter.toPlainText().count(QStringLiteral("[Città]")), 4);
}

TEST_F(WriterPrintTest, DialogAnswersDecideWhatPrints)
{
    QTextDocument letter;
    writePages(letter, 2);
    // Cancelled: nothing printed.
    EXPECT_FALSE(PrintWriterDocument(letter, SmallPage, QStringLiteral("Rossi Mario")));
    EXPECT_TRUE(printer.printed.empty());
    // The printer makes the copies itself: the pages go once.
    printer.rangeAnswers.push_back(PrintRangeAnswer{3, false, 1, 2, true});
    ASSERT_TRUE(PrintWriterDocument(letter, SmallPage, QString()));
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(firstLines(printer.printed[0]), (QStringList{QStringLiteral("Pagina 1 [Città]"), QStringLiteral("Pagina 2 [Città]")}))
        << "an empty recipient prints the tokens as they stand";
}

// Circular letters: one job per chosen account, each with the data of the account of its own code,
// also where two accounts have one name; an account that no longer exists is passed over.
TEST_F(WriterPrintTest, CircularLettersMergeEachLinesOwnAccount)
{
    // Shares its name with 00101. A lookup by name would print the Torino address twice, so the
    // letter has to use the account that its code found.
    ASSERT_EQ(PutPartyAccount(QStringLiteral("00103"), QStringLiteral("c"), QStringLiteral("Rossi Mario"),
                  QStringLiteral("Via Po 9"), QStringLiteral("Asti")), 0);
    QTextDocument letter;
    write(letter, {{{}, QStringLiteral("[Ragione sociale 1°]")}, {QStringLiteral(" - "), QStringLiteral("[Indirizzo]")},
                      {QStringLiteral(" - "), QStringLiteral("[Città]")}, {QStringLiteral(" - "), QStringLiteral("[Telefono]")}});
    QStringList names;
    // Of the five codes, the empty one and 00999 have no account. The callback does not run for
    // them and they are not counted, which leaves 3.
    const int sent = SendCircularLetters({QStringLiteral("00101"), QStringLiteral("00103"), QString(), QStringLiteral("00999"),
                                             QStringLiteral("00102")},
        [&](const AccountRecord& account) {
            names << account.Name;
            EXPECT_TRUE(PrintCircularLetter(letter, SmallPage, &account));
        });
    EXPECT_EQ(sent, 3);
    ASSERT_EQ(printer.printed.size(), 3u);
    // The telephone token stays as text, as circular letters fill only the letter data.
    EXPECT_EQ(firstLines(printer.printed[0]).value(0), QStringLiteral("Rossi Mario - Via Roma 1 - Torino - [Telefono]"));
    EXPECT_EQ(firstLines(printer.printed[1]).value(0), QStringLiteral("Rossi Mario - Via Po 9 - Asti - [Telefono]"));
    EXPECT_EQ(firstLines(printer.printed[2]).value(0), QStringLiteral("Bianchi Srl - Corso Italia 20 - Milano - [Telefono]"));
    EXPECT_EQ(printer.dialogsShown, 0) << "circular letters go without a dialog";
    EXPECT_EQ(printer.jobNames, (std::vector<QString>{"00101", "00103", "00102"})) << "each job named by its code";
    EXPECT_EQ(letter.toPlainText().count(u'['), 4) << "the letter keeps its tokens";
}

TEST_F(WriterPrintTest, ChooserLinesCarryTheCode)
{
    // The lines come in order of name, not of code: Bianchi, 00102, stands before Rossi, 00101.
    const QStringList customers = CircularListLines(QStringLiteral("c"));
    ASSERT_EQ(customers.size(), 2);
    EXPECT_TRUE(customers[0].startsWith(QStringLiteral("Bianchi Srl") + QString(20, u' ') + QStringLiteral("Corso Italia 20")));
    // Name and address are each padded to 31 characters, so "Bianchi Srl" with its 11 gets 20
    // blanks. The last 5 characters are the code, which CodeOfCircularLine gets back from the
    // line.
    EXPECT_EQ(customers[0].size(), 31 + 31 + 6 + 50 + 5);
    EXPECT_EQ(CodeOfCircularLine(customers[0]), QStringLiteral("00102"));
    EXPECT_EQ(CodeOfCircularLine(customers[1]), QStringLiteral("00101"));
    EXPECT_EQ(CircularListLines(QStringLiteral("f")).size(), 1);
    AccountRecord longName;
    // A name longer than its column is not cut. The address then starts at 35 instead of 31, so
    // columns cannot be found by a fixed offset from the left.
    longName.Name = QString(35, u'N');
    longName.Address = QStringLiteral("Via");
    EXPECT_TRUE(CircularListLine(QStringLiteral("00001"), longName).startsWith(QString(35, u'N') + QStringLiteral("Via")))
        << "a name of 31 characters or more gets no blanks";
}

} // namespace
