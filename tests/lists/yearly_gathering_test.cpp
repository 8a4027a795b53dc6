// The yearly customer and supplier lists gathered from the VAT registers, the checks of the VAT
// code choice, the summary and the duplicate VAT numbers.
#include "YearlyListBooks.h"

#include "lists/ListSummary.h"
#include "support/FaultyDisk.h"
#include <sqlite3.h>

namespace {

using Outcome = GatheringResult::Outcome;

using YearlyGathering = YearlyListBooks;
using Line = RegisterLine;

// An expected list row: name, VAT number and tax code, then five whole-euro amounts for a customer
// or six for a supplier, then an empty last cell. A figure that is not negative has a space where
// the minus sign would stand, so " 8" and "-2" line up.
AnnualListRow row(QStringList cells, const char* code)
{
    return {std::move(cells), QString::fromLatin1(code)};
}

TEST(WholeEuros, HalvesGoUp)
{
    // A half goes towards the larger number, not away from zero: 2.50 gives 3 but -2.50 gives -2,
    // and -0.51 gives -1 where -0.50 gives 0. The last pairs reach the limit of qint64, where
    // adding 50 cents before dividing by 100 would overflow.
    for (auto [cents, euros] : std::initializer_list<std::pair<qint64, qint64>>{
             {125050, 1251}, {249, 2}, {250, 3}, {-250, -2}, {-260, -3}, {-251, -3}, {40, 0}, {-40, 0}, {0, 0}, {-50, 0}, {-51, -1},
             // amounts far beyond any book's, as a saved work list may hold: no overflow on the way
             {92233720368547750, 922337203685478}, {-92233720368547750, -922337203685477},
             {9223372036854775807, 92233720368547758}, {-9223372036854775807, -92233720368547758}})
        EXPECT_EQ(ListAmountInWholeEuros(Money::fromCents(cents)), euros) << cents;
}

TEST_F(YearlyGathering, CustomersOneRoundingPerNameInNameOrder)
{
    // Alfa has the higher code but comes first in the result, so rows follow the name and not the
    // code. The agent and the supplier have sales of their own below, yet get no row: the customer
    // list takes level "c" alone.
    parties({{"00001", "Zeta & Figli", "c", "01234567890", "ZTAFGL80A01D704X"},
             {"00002", "Alfa", "c", "02345678901"},
             {"00003", "Beta", "c", ""},           // rounds to 0: no row, no warning
             {"00004", "Gamma", "c", "03456789012"},  // amounts only under a supplier's code
             {"00005", "Agente", "ag", "04567890123"},
             {"00006", "Fornitore", "f", "05678901234"}});
    // Amounts are summed in cents and rounded once per name and column. For 00001, 1000.25 +
    // 250.25 = 1250.50 gives 1251, where rounding each sale would give 1250; the VAT, 220.40 +
    // 0.10 = 220.50, gives 221 instead of 220. The -2.5 under "c1" becomes "-2".
    sales({{"00001", "10/01/2011", "A1", 1000.25, 220.4}, {"00001", "11/02/2011", "A1", 250.25, 0.1},
           {"00001", "11/02/2011", "B1", 2.49}, {"00001", "12/03/2011", "c1", -2.5},
           {"00002", "31/12/2010", "A1", 500, 110},  // dated the year before
           {"00002", "05/05/2011", "ZZ", 40},        // a code chosen nowhere
           {"00002", "05/05/2011", "d1", 7.5},
           {"00003", "05/05/2011", "A1", 0.4},
           {"00004", "05/05/2011", "E1", 90},          // the customer list leaves Combo1E out
           {"00005", "05/05/2011", "A1", 80}, {"00006", "05/05/2011", "A1", 70}});
    // Leaving out the tax code blanks its cell and nothing else; the amounts and the row order
    // must stay the same in both passes.
    for (bool withoutTaxCode : {false, true}) {
        const GatheringResult result = GatherAnnualList(request(AnnualListKind::Customers, withoutTaxCode));
        EXPECT_EQ(result.outcome, Outcome::Gathered);
        const QString taxCode = withoutTaxCode ? QString() : QStringLiteral("ZTAFGL80A01D704X");
        // Alfa keeps only the 7.5 under "d1", rounded to 8. The ampersand of "Zeta & Figli" comes
        // out doubled in the cell.
        EXPECT_EQ(result.rows, (AnnualList{row({"Alfa", "02345678901", "", " 0", " 0", " 0", " 0", " 8", ""}, "00002"),
                                           row({"Zeta && Figli", "01234567890", taxCode, " 1251", " 221", " 2", "-2", " 0", ""}, "00001")}));
        EXPECT_TRUE(result.messages.isEmpty());
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(YearlyGathering, SuppliersCountTheNextYearsPurchasesDatedInTheYear)
{
    parties({{"00010", "Fornitore Uno", "f", "01234567890", "FRN"}, {"00011", "Cliente", "c", "1"}});
    purchases({{"00010", "20/12/2011", "A1", 100, 22}, {"00010", "20/12/2011", "E1", 12.5}, {"00011", "20/12/2011", "A1", 9},
               {"00010", "20/12/2010", "B1", 100}});
    // The 12.5 under E1 has a column of its own here and rounds to 13. The purchase dated 2010
    // adds nothing although it stands in this year's register, and 00011 is left out because it is
    // a customer.
    const AnnualListRow thisYearOnly = row({"Fornitore Uno", "01234567890", "FRN", " 100", " 22", " 13", " 0", " 0", " 0", ""}, "00010");
    EXPECT_EQ(GatherAnnualList(request(AnnualListKind::Suppliers)).rows, AnnualList{thisYearOnly});
    // Registered in January of the next year: counted once that year exists, whatever its registration.
    purchases({{"00010", "28/12/2011", "A1", 0.5, 0.11}, {"00010", "03/01/2012", "A1", 1000}, {"00010", "28/12/2011", "D1", -4}},
              QStringLiteral("2012"));
    // Only the document date decides: the 1000 dated 03/01/2012 stays out, while 100 + 0.50 =
    // 100.50 gives 101 and 22 + 0.11 stays at 22. The -4 under D1 reaches the last amount column.
    EXPECT_EQ(GatherAnnualList(request(AnnualListKind::Suppliers)).rows,
              (AnnualList{row({"Fornitore Uno", "01234567890", "FRN", " 101", " 22", " 13", " 0", " 0", "-4", ""}, "00010")}));
    EXPECT_TRUE(boxes.shown.empty());
}

// Both warnings, in the customers' order and in the reverse order for suppliers; a VAT number on
// three rows is listed three times, one on two rows twice.
TEST_F(YearlyGathering, WarningsOfDuplicateAndMissingVatNumbers)
{
    const char* dup3 = "11111111111";
    const char* dup2 = "22222222222";
    for (const char* level : {"c", "f"}) {
        const bool customers = QString::fromLatin1(level) == "c";
        const QString base = customers ? "0010" : "0020";
        // The text behind each qPrintable lives only until the end of this statement, so the
        // pointers must not be kept beyond the call.
        parties({{qPrintable(base + "1"), "A", level, dup3}, {qPrintable(base + "2"), "B", level, dup2},
                 {qPrintable(base + "3"), "C", level, dup3}, {qPrintable(base + "4"), "D", level, ""},
                 {qPrintable(base + "5"), "E", level, dup2}, {qPrintable(base + "6"), "F", level, dup3},
                 {qPrintable(base + "7"), "G", level, ""}});
    }
    for (int n = 1; n <= 7; ++n) {
        const QByteArray code = QStringLiteral("0010%1").arg(n).toLatin1();
        sales({{code.constData(), "01/01/2011", "A1", 10}});
        if (n == 7)
            continue;  // no amounts: no row and no warning for this one
        const QByteArray supplier = QStringLiteral("0020%1").arg(n).toLatin1();
        purchases({{supplier.constData(), "01/01/2011", "B1", 10}});
    }
    const QString duplicates = DuplicateVatNumberWarning + " 11111111111 22222222222 11111111111 22222222222 11111111111";
    // D and G have no VAT number but keep their rows, and the two of them cause one warning, not
    // two. On the supplier side G has no purchases, so six rows remain and D alone causes the
    // warning.
    const GatheringResult customers = GatherAnnualList(request(AnnualListKind::Customers));
    EXPECT_EQ(customers.rows.size(), 7u);
    EXPECT_EQ(customers.messages, (QStringList{duplicates, CustomerWithoutVatNumberWarning}));
    const GatheringResult suppliers = GatherAnnualList(request(AnnualListKind::Suppliers));
    EXPECT_EQ(suppliers.rows.size(), 6u);
    EXPECT_EQ(suppliers.messages, (QStringList{SupplierWithoutVatNumberWarning, duplicates}));
}

TEST_F(YearlyGathering, CodesOnlyInTheIncludedVatGroupAndAChartWithoutCustomers)
{
    parties({{"00010", "Fornitore", "f", "1"}});
    purchases({{"00010", "01/01/2011", "e1", 10.5, 2}});
    sales({{"00010", "01/01/2011", "E1", 10}});
    GatheringRequest r = request(AnnualListKind::Customers);
    r.choice = {};
    // This group alone is enough to pass the check that some code was chosen, even for the
    // customer list, which does not use it. The result is then an empty list with the outcome
    // Gathered, not a refusal.
    r.choice.vatIncluded[0] = QStringLiteral("E1");
    const GatheringResult customers = GatherAnnualList(r);
    EXPECT_EQ(customers.outcome, Outcome::Gathered);
    EXPECT_TRUE(customers.rows.empty());
    EXPECT_TRUE(customers.messages.isEmpty());
    r.kind = AnnualListKind::Suppliers;
    // The register's "e1" matches the chosen "E1" whatever the capitals. Only the taxable 10.50 is
    // counted, giving 11; the VAT of 2 appears in no column.
    EXPECT_EQ(GatherAnnualList(r).rows, AnnualList{row({"Fornitore", "1", "", " 0", " 0", " 11", " 0", " 0", " 0", ""}, "00010")});
}

TEST_F(YearlyGathering, ChoicesRefusedBeforeAnyRead)
{
    parties({{"00001", "Alfa", "c", "1"}});
    sales({{"00001", "01/01/2011", "A1", 10}});
    struct Case {
        const char* what;
        std::function<void(VatCodeChoice&)> change;
        Outcome outcome;
    };
    // A repeated code is refused within one group and across groups, but only if it is among the
    // offered codes, and it is compared with its capitals. So "QQ" twice passes, and so does "a1"
    // beside "A1".
    const std::vector<Case> cases{
        {"nothing chosen", [](VatCodeChoice& c) { c = {}; }, Outcome::NoCodeChosen},
        {"twice in one group", [](VatCodeChoice& c) { c.taxable[7] = "A1"; }, Outcome::CodeChosenTwice},
        {"in two groups", [](VatCodeChoice& c) { c.vatIncluded[0] = "B1"; }, Outcome::CodeChosenTwice},
        {"a code not offered, twice", [](VatCodeChoice& c) { c.exempt[0] = c.exempt[1] = "QQ"; }, Outcome::Gathered},
        {"the same code in other capitals", [](VatCodeChoice& c) { c.exempt[0] = "a1"; }, Outcome::Gathered},
    };
    // Each case changes a fresh request, so no choice carries over to the next. Both checks are
    // also called directly: the empty choice fails the first but passes the second, since empty
    // fields are not repeats of each other.
    for (const Case& c : cases) {
        GatheringRequest r = request(AnnualListKind::Customers);
        c.change(r.choice);
        EXPECT_EQ(CheckAnyVatCodeChosen(r.choice), c.outcome != Outcome::NoCodeChosen) << c.what;
        EXPECT_EQ(CheckNoVatCodeChosenTwice(r.choice, r.offered), c.outcome != Outcome::CodeChosenTwice) << c.what;
        const GatheringResult result = GatherAnnualList(r);
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        if (c.outcome == Outcome::NoCodeChosen) {
            EXPECT_EQ(result.messages, QStringList{NoVatCodeChosenMessage});
        }
        if (c.outcome == Outcome::CodeChosenTwice) {
            EXPECT_EQ(result.messages, QStringList{VatCodeChosenTwiceMessage});
        }
        EXPECT_EQ(result.rows.empty(), c.outcome != Outcome::Gathered) << c.what;
    }
    // A code chosen in two combos that differ only in capitals adds to both groups.
    GatheringRequest r = request(AnnualListKind::Customers);
    r.choice.exempt[0] = "a1";
    // The single sale of 10 under A1 shows up twice, in the taxable column and in the exempt one,
    // because matching the register's rows ignores capitals while the check for repeats does not.
    EXPECT_EQ(GatherAnnualList(r).rows.at(0).cells.mid(3, 5), (QStringList{" 10", " 0", " 0", " 10", " 0"}));
}

// The disk stops answering half-way through the register: the failure is reported and no list
// that could pass for a whole one is given.
TEST_F(YearlyGathering, AReadFailureGivesNoList)
{
    // Three hundred customers with ten sales each make a register of 3000 lines, long enough for
    // the read to fail at different depths. Each code also serves as the VAT number, so none is
    // missing or repeated.
    std::vector<QByteArray> codes;
    std::vector<Line> lines;
    for (int n = 0; n < 300; ++n)
        codes.push_back(QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0')).toLatin1());
    for (const QByteArray& code : codes) {
        parties({{code.constData(), "Cliente", "c", code.constData()}});
        lines.insert(lines.end(), 10, Line{code.constData(), "01/01/2011", "A1", 10});
    }
    sales(lines);
    for (int failAt : {2, 10, 30}) {
        boxes.shown.clear();
        FaultyDisk disk;
        disk.failReads(failAt, SQLITE_IOERR_READ);
        const GatheringResult result = GatherAnnualList(request(AnnualListKind::Customers));
        disk.failReads(0, SQLITE_OK);
        // Wherever the failure falls, the rows gathered so far are dropped. It is reported through
        // a message box, and the result's own messages stay empty, so a caller must look at the
        // outcome.
        EXPECT_EQ(result.outcome, Outcome::ReadFailed) << failAt;
        EXPECT_TRUE(result.rows.empty()) << failAt;
        EXPECT_TRUE(result.messages.isEmpty()) << failAt;
        EXPECT_FALSE(boxes.shown.empty()) << failAt;
    }
    // With the disk answering again the same request gives one row per customer, so the failed
    // attempts leave nothing behind that spoils a later one.
    EXPECT_EQ(GatherAnnualList(request(AnnualListKind::Customers)).rows.size(), 300u);
}

TEST(ListSummaryTest, CountsAndSumsOfTheCellsValues)
{
    // The amounts start at the fourth cell. Text without a leading number counts as 0, as "" and
    // "abc" do, while "1a" counts as 1.
    const AnnualList customers{{{"A", "1", "", " 1250", "-3", " 0.25", "", "abc", ""}, "00001"},
                               {{"B", "2", "", " 1", " 3", " 0.25", " 2", "1a", ""}, "00002"}};
    const AnnualList suppliers{{{"C", "3", "", " 5", " 6", " 7", " 8", " 9", "-10", ""}, "00003"}};
    const ListSummary summary = RefreshListSummary(customers, suppliers);
    EXPECT_EQ(summary.customerCount, 2);
    // Units are ten-thousandths: 1250 + 1 gives 12510000, and 0.25 + 0.25 gives 5000.
    const std::array<qint64, 5> customerUnits{12510000, 0, 5000, 20000, 10000};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(summary.customerSums[i].units(), customerUnits[i]) << i;
    EXPECT_EQ(summary.supplierCount, 1);
    EXPECT_EQ(summary.supplierSums[5].units(), -100000);
    EXPECT_EQ(RefreshListSummary({}, {}), ListSummary{});
}

TEST(ListSummaryTest, DuplicateVatNumbersInListOrder)
{
    const auto list = [](QStringList numbers) {
        AnnualList rows;
        for (const QString& n : numbers)
            rows.push_back({{"X", n, ""}, "00001"});
        return rows;
    };
    // Every occurrence of a repeated number is listed, the first one included, each with a space
    // before it. The single "3" and the empty numbers are skipped, though the empty ones occur
    // twice.
    EXPECT_EQ(DuplicateVatNumbers(list({"1", "2", "1", "", "", "2", "1", "3"})), " 1 2 1 2 1");
    EXPECT_EQ(DuplicateVatNumbers(list({"1", "2", "", ""})), "");
    EXPECT_EQ(DuplicateVatNumbers({}), "");
}

} // namespace
