// The yearly summary per payee in the sheet: the rows, the payees left out, the grand totals.
#include "WithholdingBooks.h"

#include "core/sheet/SheetModel.h"
#include "support/ScriptedMessages.h"
#include "withholding/WithholdingSummary.h"

namespace {

// Each test gets a fresh fixture, so the sheet starts empty and the books hold no registrations.
class WithholdingSummaryTest : public ::testing::Test {
protected:
    WithholdingBooks books;
    ScriptedMessagePresenter boxes;
    sheet::SheetModel sheet;
};

QStringList rowTexts(const sheet::SheetModel& sheet, int row)
{
    QStringList cells;
    // Sheet columns count from 1 but the returned list from 0, so column 9, the first amount, is
    // at index 8.
    for (int col = 1; col <= 12; ++col)
        cells.push_back(sheet.cellText(row, col));
    return cells;
}

TEST_F(WithholdingSummaryTest, RowsPerPayeeAndTotals)
{
    WithholdingBooks::registered(WithholdingBooks::payment("10/02/2011", "Fornitore Srl", 100000, 20));
    WithholdingBooks::registered(WithholdingBooks::payment("11/02/2011", "Fornitore Srl", 100000, 20, 5000));
    WithholdingBooks::registered(WithholdingBooks::payment("12/02/2011", "Agente Rossi", 1000, 10));
    // Withholdings adding up to exactly 0, a registration naming a customer, one of another year.
    WithholdingBooks::putRecord(QStringLiteral("00000010"), QStringLiteral("20110301"), QStringLiteral("00400"), 5);
    // With the 5 above, this brings payee 00400 to 0, and the payee gets no row.
    WithholdingBooks::putRecord(QStringLiteral("00000011"), QStringLiteral("20110302"), QStringLiteral("00400"), -5);
    WithholdingBooks::putRecord(QStringLiteral("00000012"), QStringLiteral("20110302"), QStringLiteral("00100"), 5);
    // Were the year 2010 counted, the agent's withholding below would be 6,00 instead of 1,00.
    WithholdingBooks::putRecord(QStringLiteral("00000013"), QStringLiteral("20100302"), QStringLiteral("00300"), 5);
    std::vector<WithholdingPayee> payees = WithholdingPayees();
    // The customer is put in the list by hand, so that its missing row shows the filling itself
    // leaves it out.
    payees.push_back({QStringLiteral("Società Forlì"), QStringLiteral("00100")});
    // The result is the row of the totals: payees start at row 3, two of them have rows, and the
    // totals follow in row 5.
    EXPECT_EQ(FillWithholdingSummary(payees, sheet), 5);
    EXPECT_EQ(sheet.cellText(1, 1), "Codice fiscale");
    EXPECT_EQ(sheet.cellText(1, 12), "Ritenute operate");
    EXPECT_TRUE(sheet.effectiveStyle(1, 12).bold);
    EXPECT_EQ(rowTexts(sheet, 3), (QStringList{"", "Agente Rossi", "", "", "", "", "", "", "9,00", "0,00", "10,00", "1,00"}));
    // Two payments are added up here: 800 + 850 paid, 0 + 50 not subject, 1,000 + 1,000 subject
    // and 200 + 200 withheld.
    EXPECT_EQ(rowTexts(sheet, 4), (QStringList{"FRNSRL80A01D704X", "Fornitore Srl", "01/01/1980", "Cesena", "FC", "Forlì", "FC",
                                               "Via Roma 1", "1.650,00", "50,00", "2.000,00", "400,00"}));
    // Skipping the eight personal columns leaves the four sums, such as 9,00 + 1.650,00 = 1.659,00
    // paid.
    EXPECT_EQ(rowTexts(sheet, 5).mid(8), (QStringList{"1.659,00", "50,00", "2.010,00", "401,00"}));
    EXPECT_EQ(sheet.cellText(5, 1), "");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WithholdingSummaryTest, NoRegistrationsGiveTheTotalsInRow3)
{
    // Without any payee rows the totals move up to row 3 and read 0,00 rather than blank.
    EXPECT_EQ(FillWithholdingSummary(WithholdingPayees(), sheet), 3);
    EXPECT_EQ(rowTexts(sheet, 3).mid(8), (QStringList{"0,00", "0,00", "0,00", "0,00"}));
}

} // namespace
