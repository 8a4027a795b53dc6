// Rows added by hand to the yearly lists: the name check against the chart, the amounts' text and
// the row handed to the list.
#include "YearlyListBooks.h"

#include "lists/ListSummary.h"
#include "lists/ManualRows.h"

namespace {

using ManualRows = YearlyListBooks;

// One handover passes through all the cases in turn, so the test also shows what each call leaves
// in it: an accepted name is stored, any other outcome keeps the earlier one.
TEST_F(ManualRows, TheNameCheckTakesOnlyAccountsOfTheListWithAVatNumber)
{
    parties({{"00001", "A & B", "c", "01234567897", "VRDGPP80A01L219M"},
             {"00002", "Fornitore", "f", "02222222222"},
             {"00003", "Agente", "ag", "01111111116"},
             {"00004", "Senza Partita", "c", ""}});
    struct Case {
        AnnualListKind kind;
        const char* name;
        ManualNameCheck outcome;
    };
    // The order counts: "A & B" for customers must stay last, because the codes compared after the
    // loop are those its acceptance leaves in the handover. "Agente", entered with "ag", passes
    // for suppliers and is refused for customers.
    const Case cases[] = {
        {AnnualListKind::Customers, "", ManualNameCheck::Empty},
        {AnnualListKind::Customers, "Nessuno", ManualNameCheck::Refused},
        {AnnualListKind::Customers, "Fornitore", ManualNameCheck::Refused},
        {AnnualListKind::Customers, "Agente", ManualNameCheck::Refused},
        {AnnualListKind::Customers, "Senza Partita", ManualNameCheck::NoVatNumber},
        {AnnualListKind::Suppliers, "A & B", ManualNameCheck::Refused},
        {AnnualListKind::Suppliers, "Fornitore", ManualNameCheck::Accepted},
        {AnnualListKind::Suppliers, "Agente", ManualNameCheck::Accepted},
        {AnnualListKind::Customers, "A & B", ManualNameCheck::Accepted},
    };
    ManualRowHandover handover;
    // None of the cases uses this name, so a refused check that cleared or replaced it shows up
    // from the first case on.
    handover.name = QStringLiteral("earlier");
    for (const Case& c : cases) {
        const QString before = handover.name;
        EXPECT_EQ(CheckManualRowName(c.kind, QString::fromUtf8(c.name), handover), c.outcome) << c.name;
        if (c.outcome == ManualNameCheck::Accepted)
            EXPECT_EQ(handover.name, QString::fromUtf8(c.name));
        else
            EXPECT_EQ(handover.name, before) << c.name;
    }
    EXPECT_EQ(handover.vatNumber, "01234567897");
    EXPECT_EQ(handover.taxCode, "VRDGPP80A01L219M");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(ManualRowTexts, AmountsKeepTheDecimalsTyped)
{
    // The text starts with a blank for zero and above and with a minus below zero. Trailing zeros
    // go: 125050 cents give " 1250.5", and -300 give "-3".
    const std::pair<qint64, const char*> cases[] = {{125050, " 1250.5"}, {25, " 0.25"}, {0, " 0"}, {-300, "-3"},
                                                    {123456, " 1234.56"}, {-50, "-0.5"}, {5, " 0.05"}};
    for (const auto& [cents, text] : cases)
        EXPECT_EQ(ManualAmountText(Money::fromCents(cents)), text) << cents;
}

TEST(ManualRowTexts, TheRowAndTheSummaryWithIt)
{
    ManualRowHandover handover{.name = QStringLiteral("A & B"), .vatNumber = QStringLiteral("01234567897"),
                               .taxCode = QStringLiteral("VRDGPP80A01L219M")};
    // The customer row shows the first five of these six amounts and the supplier row all six, so
    // 700 cents appear only there, as " 7" before the closing empty cell.
    handover.amounts = {Money::fromCents(123456), Money(), Money::fromCents(2200), Money(), Money(), Money::fromCents(700)};
    const AnnualListRow customer = ManualListRow(AnnualListKind::Customers, handover, false);
    EXPECT_EQ(customer.cells,
              (QStringList{"A && B", "01234567897", "VRDGPP80A01L219M", " 1234.56", " 0", " 22", " 0", " 0", ""}));
    EXPECT_EQ(customer.accountCode, "");
    const AnnualListRow supplier = ManualListRow(AnnualListKind::Suppliers, handover, true);
    // The tax code cell is expected empty here although the handover holds a code.
    EXPECT_EQ(supplier.cells, (QStringList{"A && B", "01234567897", "", " 1234.56", " 0", " 22", " 0", " 0", " 7", ""}));

    const AnnualList gathered = {{{"Rossi", "02222222222", "", " 100", " 0", " 0", " 0", " 0", ""}, "00009"}};
    AnnualList customers = gathered;
    customers.push_back(customer);
    const ListSummary before = RefreshListSummary(gathered, {});
    const ListSummary after = RefreshListSummary(customers, {});
    EXPECT_EQ(after.customerCount, 2);
    // Subtracting the two sums takes out the 100 of Rossi and leaves the added 1234.56 in
    // ten-thousandths: 123456 cents times 100.
    EXPECT_EQ((after.customerSums[0] - before.customerSums[0]).units(), 12345600);
}

} // namespace
