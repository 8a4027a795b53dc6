// The totals of the journal book's prints as the counter keeps them: read back as written, a
// damaged text taken for no figures at all, and each print recorded in the book's order.
#include "journal/book/JournalBookTotals.h"

#include <gtest/gtest.h>

namespace {

// Amounts are in cents. A print without lines has `last` one below `first`, as in 8 to 7.
PrintedTotals Print(int first, int last, qint64 debit, qint64 credit)
{
    return {first, last, Money::fromCents(debit), Money::fromCents(credit)};
}

TEST(JournalBookTotals, TheCounterTextReadsBackAndADamagedOneGivesNoFigures)
{
    const std::vector<PrintedTotals> prints{Print(1, 7, 247050, 247050), Print(8, 7, 247050, 247050), Print(8, 11, -5, 253050)};
    EXPECT_EQ(PrintedTotalsText(prints), QStringLiteral("1,7,247050,247050;8,7,247050,247050;8,11,-5,253050"));
    EXPECT_EQ(ReadPrintedTotalsText(PrintedTotalsText(prints)), prints);
    EXPECT_TRUE(ReadPrintedTotalsText(QString()).empty());
    for (const char* damaged : {"1,7,247050", "1,7,247050,x", "1,7,2,2;;8,9,3,3", "1,7,2,2;5,9,3,3", "0,3,1,1", "5,2,1,1", "1,7,2,2,9"}) {
        SCOPED_TRACE(damaged);
        EXPECT_TRUE(ReadPrintedTotalsText(QLatin1String(damaged)).empty());
    }
}

TEST(JournalBookTotals, APrintRecordedReplacesThePrintsItNumbersOverAndAnEmptyOneAddsNothingKnown)
{
    const std::vector<PrintedTotals> kept{Print(1, 7, 100, 100), Print(8, 11, 200, 200)};
    const struct {
        const char* what;
        PrintedTotals print;
        // A print starting at 9 drops the whole print of 8 to 11, not just its lines from 9 on. An
        // empty print is kept only when its number leaves a gap: 20 to 19 stays, 12 to 11 does
        // not.
        std::vector<PrintedTotals> after;
    } cases[] = {
        {"following on", Print(12, 15, 300, 300), {kept[0], kept[1], Print(12, 15, 300, 300)}},
        {"after a gap", Print(20, 21, 300, 300), {kept[0], kept[1], Print(20, 21, 300, 300)}},
        {"no line, following on", Print(12, 11, 200, 200), kept},
        {"no line, after a gap", Print(20, 19, 200, 200), {kept[0], kept[1], Print(20, 19, 200, 200)}},
        {"numbered over a print kept", Print(9, 12, 300, 300), {kept[0], Print(9, 12, 300, 300)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WithPrintedTotals(kept, c.print), c.after);
    }
    EXPECT_EQ(PrintedTotalsBy(kept, 10), kept[0]);
    EXPECT_EQ(PrintedTotalsBy(kept, 11), kept[1]);
    EXPECT_FALSE(PrintedTotalsBy(kept, 6));
    // The result is a position in the list, counted from 0.
    EXPECT_EQ(PrintHolding(kept, 8), 1u);
    EXPECT_FALSE(PrintHolding(kept, 12));
}

} // namespace
