#include "core/print/PrintControl.h"
#include "core/print/PrintSettings.h"
#include "office/sheets/SheetNumbering.h"
#include "support/ScriptedPrint.h"
#include "support/WidgetTestApp.h"

#include <gtest/gtest.h>

namespace {

SheetNumbering sheets(const QString& first, int from, int to, int column, int blanks = 0)
{
    SheetNumbering input;
    input.heading = {first, QStringLiteral("Libro giornale"), QString(), QStringLiteral("Anno")};
    input.first = from;
    input.last = to;
    input.column = column;
    input.blankLines = blanks;
    return input;
}

// The checks come in their order: each case fails only the check named and those after it.
TEST(SheetNumberingChecks, TheFirstFailingCheckGivesItsMessage)
{
    const QString twelve = QStringLiteral("Ditta Rossi ");  // 11 characters without the outer blank
    const struct {
        SheetNumbering input;
        const char* message;
    } cases[] = {
        {sheets(twelve, 0, 0, 0), "Non è stato inserito il numero iniziale"},
        {sheets(twelve, 5, 0, 0), "Non è stato inserito il numero finale"},
        {sheets(twelve, 5, 4, 0), "Il numero finale è minore del numero iniziale"},
        {sheets(twelve, 5, 5, 0), "Non è stato inserito il numero della colonna di stampa della numerazione "},
        {sheets(twelve, 5, 5, 11),
         "il numero della colonna di stampa della numerazione è errato. Deve essere maggiore della lunghezza della prima riga."},
        {sheets(QStringLiteral("   Ditta Rossi   "), 5, 5, 11),
         "il numero della colonna di stampa della numerazione è errato. Deve essere maggiore della lunghezza della prima riga."},
        {sheets(twelve, 5, 5, 12), ""},
        {sheets(QString(), 1, 1, 1), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SheetNumberingFault(c.input), QString::fromUtf8(c.message)) << c.message;
}

TEST(SheetNumberingLine, TheNumberStandsAfterItsColumn)
{
    SheetNumbering input = sheets(QStringLiteral("Ditta Rossi Srl"), 1, 1, 16);  // 15 characters
    EXPECT_EQ(NumberedLine(input, 7, QStringLiteral("2011")), QStringLiteral("Ditta Rossi Srl 7"));
    input.withYear = true;
    EXPECT_EQ(NumberedLine(input, 7, QStringLiteral("2011")), QStringLiteral("Ditta Rossi Srl 2011/7"));

    input = sheets(QStringLiteral("Ditta Bianchi "), 1, 1, 60);  // 14 characters with its blank
    EXPECT_EQ(NumberedLine(input, 1001, QString()), QStringLiteral("Ditta Bianchi ") + QString(47, u' ') + QStringLiteral("1001"));
    // Blanks typed before the heading stay and push the number right by as many places.
    input = sheets(QStringLiteral("  Rossi"), 1, 1, 6);
    EXPECT_EQ(NumberedLine(input, 3, QString()), QStringLiteral("  Rossi 3"));
    input = sheets(QString(), 1, 1, 4);
    EXPECT_EQ(NumberedLine(input, 12, QString()), QStringLiteral("    12"));
}

class SheetNumberingPrint : public ::testing::Test {
protected:
    // Every page of the one document printed, its lines without trailing blanks.
    std::vector<QStringList> printedPages()
    {
        std::vector<QStringList> pages;
        EXPECT_EQ(printer.printed.size(), 1u);
        if (printer.printed.empty())
            return pages;
        const PageDocument& document = printer.printed.back();
        for (int page = 1; page <= document.pageCount(); ++page)
            pages.push_back(document.pageText(page));
        return pages;
    }

    WidgetTestApp app;
    ScriptedPrinter printer;
};

// One sheet per number, no page after the last; numbers grow from three to four digits unpadded;
// every sheet has the blank lines and then the four heading lines, empty ones included.
TEST_F(SheetNumberingPrint, OneSheetPerNumberStraightToThePrinter)
{
    PrintNumberedSheets(sheets(QStringLiteral("Ditta Rossi"), 998, 1001, 12, 2), QStringLiteral("2011"));
    const std::vector<QStringList> pages = printedPages();
    ASSERT_EQ(pages.size(), 4u);
    const char* numbers[] = {"998", "999", "1000", "1001"};
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i], (QStringList{QString(), QString(), QStringLiteral("Ditta Rossi ") + QLatin1String(numbers[i]),
                                         QStringLiteral("Libro giornale"), QString(), QStringLiteral("Anno")}));
    const PageDocument& document = printer.printed.back();
    ASSERT_EQ(document.fonts.size(), 1u);
    EXPECT_EQ(document.fonts[0].name, PrintFontName);
}

TEST_F(SheetNumberingPrint, EqualNumbersPrintOneSheetWithTheYear)
{
    SheetNumbering input = sheets(QStringLiteral("Ditta Rossi"), 7, 7, 12);
    input.withYear = true;
    PrintNumberedSheets(input, QStringLiteral("2011"));
    const std::vector<QStringList> pages = printedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].first(), QStringLiteral("Ditta Rossi 2011/7"));
    EXPECT_EQ(pages[0].size(), 4);
}

} // namespace
