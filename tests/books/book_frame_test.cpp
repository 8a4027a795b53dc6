// The frame of the books printed on numbered sheets, for each row of the table of the books: the
// heading block, the sheet number in both forms, the page break and the page of the totals.
#include "books/BookFrame.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/print/PrintSettings.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrint.h"
#include "support/WidgetTestApp.h"

#include <gtest/gtest.h>

namespace {

const QChar Macron(0x00AF);

struct Book {
    const char* name;
    const BookLayout& layout;
    QStringList columns;
};

const Book Books[] = {
    {"sales", SalesRegisterLayout, {"Colonne 1", "Colonne 2"}},
    {"purchases", PurchasesRegisterLayout, {"Colonne 1", "Colonne 2"}},
    {"takings", ReceiptsRegisterLayout, {"Colonne"}},
    {"journal", JournalBookLayout, {"Colonne 1", "Colonne 2"}},
};

class BookFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CompanyArchive.Read.Name = QStringLiteral("Società Alfa");
        CompanyArchive.Read.Address = QStringLiteral("Via Roma 1");
        CompanyArchive.Read.Town = QStringLiteral("Forlì");
        CompanyArchive.Read.VatNumber = QStringLiteral("01234567890");
        CurrentYear = QStringLiteral("2011");
    }

    // A book of `items` items of `lines` lines each, then the step of the totals and one line of
    // totals; the pages previewed.
    const PageDocument& print(const Book& book, const BookOptions& options, int items, int lines)
    {
        BookOptions shown = options;
        shown.preview = true;
        BookFrame frame(book.layout, shown, QStringLiteral("REGISTRO"), book.columns);
        frame.begin();
        for (int item = 1; item <= items; ++item) {
            QStringList text;
            for (int line = 1; line <= lines; ++line)
                text << QStringLiteral("voce %1 riga %2").arg(item).arg(line);
            frame.printItem(text);
        }
        usedBeforeTotals = frame.lineCount();
        frame.startTotals();
        frame.finish({QStringLiteral("Totale")}, false);
        lastSheet = frame.sheet();
        return preview.shown.back();
    }

    WidgetTestApp app;
    ScriptedPreview preview;
    ScriptedPrinter printer;
    ScriptedMessagePresenter boxes;
    int usedBeforeTotals = 0;
    int lastSheet = 0;
};

TEST(BookHeading, ACentredHeadingLeavesHalfTheRoomBeforeItAHalfRoundedToEven)
{
    const struct {
        int length;
        int width;
        int lead;
    } cases[] = {{50, 98, 24}, {51, 98, 24}, {53, 98, 22}, {49, 91, 21}, {52, 92, 20}, {98, 98, 0}, {99, 98, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CentredBookHeading(QString(c.length, u'x'), c.width), QString(c.lead, u' ') + QString(c.length, u'x'))
            << c.length << " in " << c.width;
}

TEST_F(BookFrameTest, EachBookHasItsRuleHeadingAndSheetNumberColumns)
{
    const struct {
        const BookLayout& layout;
        QString rule;
        QString heading;
        int plainNumberEnd;   // the column of the sheet number's last digit
        int yearColumn;       // the column of the year in the year/number form
    } rows[] = {
        {SalesRegisterLayout, QString(98, u'-'), QString(45, u' ') + "REGISTRO", 94, 89},
        {PurchasesRegisterLayout, QString(91, Macron), QString(42, u' ') + "REGISTRO", 90, 85},
        {ReceiptsRegisterLayout, QString(92, Macron), QString(42, u' ') + "REGISTRO", 90, 85},
        {JournalBookLayout, QString(99, u'-'), QString(37, u' ') + "REGISTRO", 96, 90},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rule.toStdString());
        const Book book{"", row.layout, {"Colonne"}};
        BookOptions options;
        options.sheetNumbers = true;
        options.firstSheet = 1;
        QStringList page = print(book, options, 1, 1).pageText(1);
        EXPECT_EQ(page.mid(0, 7), (QStringList{row.rule, row.heading, QStringLiteral("Società Alfa").leftJustified(row.plainNumberEnd - 2) + " 1",
                                               "Via Roma 1", "Forlì", "P.IVA 01234567890", row.rule}));
        options.yearAndNumber = true;
        page = print(book, options, 1, 1).pageText(1);
        EXPECT_EQ(page[2], QStringLiteral("Società Alfa").leftJustified(row.yearColumn - 1) + "2011/1");
        options.companyBlock = false;
        page = print(book, options, 1, 1).pageText(1);
        EXPECT_EQ(page.mid(2, 4), (QStringList{"", "", "", ""})) << "without the company block";
    }
}

// Two blank lines before every heading: the counter starts at 11, a page breaks after the first
// item that takes it past 65, and the next sheet carries the next number.
TEST_F(BookFrameTest, BlankLinesStartEveryPageAndCountWithItsHeading)
{
    BookOptions options;
    options.leadingBlankLines = 2;
    options.sheetNumbers = true;
    options.firstSheet = 7;
    const PageDocument& document = print(Books[0], options, 12, 5);
    ASSERT_EQ(document.pageCount(), 2);
    const QStringList first = document.pageText(1);
    EXPECT_EQ(first.mid(0, 2), (QStringList{"", ""}));
    EXPECT_TRUE(first[4].endsWith(QStringLiteral(" 7")));
    EXPECT_EQ(first.size(), 11 + 11 * 5 + 1) << "eleven items take the counter to 66, then the closing rule";
    EXPECT_EQ(first.last(), SalesRegisterLayout.rule);
    const QStringList second = document.pageText(2);
    EXPECT_EQ(second.mid(0, 2), (QStringList{"", ""}));
    EXPECT_TRUE(second[4].endsWith(QStringLiteral(" 8")));
    EXPECT_EQ(second.mid(11, 1), (QStringList{"voce 12 riga 1"}));
}

// Whether the totals start a sheet of their own, and the short heading of that sheet.
TEST_F(BookFrameTest, TheTotalsTakeASheetOfTheirOwnAsEachBookSays)
{
    BookOptions options;
    options.sheetNumbers = true;
    options.firstSheet = 3;
    const struct {
        int book;
        int linesPerPage;
        int items;  // of one line, after the 9 or 8 lines of the heading
        bool newSheet;
        QStringList headingEnd;  // what follows the company block's closing rule on that sheet
    } cases[] = {
        {0, 65, 41, true, {""}},   // 50 lines used and the rule: fewer than 15 left
        {0, 66, 41, false, {}},
        {0, 65, 40, false, {}},
        {1, 65, 1, true, {"  "}},  // always
        {2, 65, 42, true, {}},     // more than 50 lines used, the rule included
        {2, 65, 41, false, {}},
        {3, 65, 41, false, {}},    // never
    };
    for (const auto& c : cases) {
        const Book& book = Books[c.book];
        SCOPED_TRACE(std::string(book.name) + ", " + std::to_string(c.linesPerPage) + " lines a page, " + std::to_string(c.items) + " items");
        PrintLinesPerPage = c.linesPerPage;
        const PageDocument& document = print(book, options, c.items, 1);
        ASSERT_EQ(document.pageCount(), c.newSheet ? 2 : 1);
        EXPECT_EQ(lastSheet, c.newSheet ? 4 : 3);
        const QStringList last = document.pageText(document.pageCount());
        if (c.newSheet) {
            EXPECT_EQ(document.pageText(1).last(), book.layout.rule) << "the rule after the last item";
            EXPECT_TRUE(last[2].endsWith(QStringLiteral(" 4")));
            const QStringList expected = QStringList{book.layout.rule} + c.headingEnd + QStringList{"Totale", book.layout.rule};
            EXPECT_EQ(last.mid(6), expected);
        } else {
            EXPECT_EQ(last.mid(last.size() - 3), (QStringList{book.layout.rule, "Totale", book.layout.rule}));
        }
    }
}

TEST_F(BookFrameTest, SheetNumbersFromZeroAreRefusedBeforeAnythingIsPrinted)
{
    BookOptions options;
    EXPECT_TRUE(FirstSheetAccepted(options)) << "without sheet numbers the number is not looked at";
    options.sheetNumbers = true;
    options.firstSheet = 0;
    EXPECT_FALSE(FirstSheetAccepted(options));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Il numero di pagina iniziale non può essere zero"));
    EXPECT_EQ(boxes.shown[0].style, 48);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Errore"));
    EXPECT_EQ(boxes.beeps, 1);
}

} // namespace
