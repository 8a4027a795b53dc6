// The rows of a document whose typed rows are lost, put together again from what they posted: the
// taxable amount of each counter-account, the taxable amount and VAT of each register line, and
// the non-deductible VAT a purchase took to its counter-accounts row by row.
#include "DocumentFixture.h"

#include "documents/RowsFromBooks.h"

namespace {

class RowsFromBooksTest : public DocumentFixture {};

const QString Goods = QStringLiteral("Vendita merci");
const QString Services = QStringLiteral("Prestazioni di servizi");

DocumentRows rowsOf(std::initializer_list<DocumentRow> rows)
{
    DocumentRows all;
    std::copy(rows.begin(), rows.end(), all.begin());
    return all;
}

// Each case: what the books hold and the rows expected (none: they cannot be made again). Rows
// made again post exactly what the books hold, in as few rows as that takes.
TEST_F(RowsFromBooksTest, RowsPostExactlyWhatTheBooksHoldOrAreNone)
{
    const auto e = [](double amount) { return euros(amount); };
    struct Case {
        const char* what;
        BookedRows booked;
        std::optional<DocumentRows> rows;
    };
    std::vector<BookedRows> tenAccounts(1);
    for (int i = 0; i < 10; ++i)
        tenAccounts[0].accounts.push_back({QStringLiteral("Conto %1").arg(i), e(10)});
    tenAccounts[0].codes = {{QStringLiteral("01"), e(100), e(22)}};
    const Case cases[] = {
        {"one account, one code", {{{Goods, e(1000)}}, {{"01", e(1000), e(220)}}, {}}, rowsOf({{Goods, e(1000), "01", e(220)}})},
        {"two accounts across two codes: each code's VAT shared by its rows",
         {{{Goods, e(1200)}, {Services, e(500)}}, {{"01", e(1500), e(330)}, {"02", e(200), e(20)}}, {}},
         rowsOf({{Goods, e(1200), "01", e(264)}, {Services, e(300), "01", e(66)}, {Services, e(200), "02", e(20)}})},
        {"a cent of rounding on the code's last row",
         {{{Goods, e(10)}, {Services, e(10)}}, {{"01", e(20), e(4.41)}}, {}},
         rowsOf({{Goods, e(10), "01", e(2.21)}, {Services, e(10), "01", e(2.20)}})},
        {"an account of the other sign",
         {{{Goods, e(1000)}, {Services, e(-200)}}, {{"01", e(800), e(176)}}, {}},
         rowsOf({{Goods, e(1000), "01", e(220)}, {Services, e(-200), "01", e(-44)}})},
        {"a credit note's amounts, all negative",
         {{{Goods, e(-100)}, {Services, e(-50)}}, {{"01", e(-150), e(-33)}}, {}},
         rowsOf({{Goods, e(-100), "01", e(-22)}, {Services, e(-50), "01", e(-11)}})},
        {"non-deductible VAT taken to cost: a row of its own beside its share of the taxable amount",
         {{{QStringLiteral("Acquisto merci"), e(1000)}},
          {{"01", e(600), e(132)}, {"10", e(400), e(88)}},
          {{QStringLiteral("Acquisto merci"), e(88)}}},
         rowsOf({{QStringLiteral("Acquisto merci"), e(400), "10", e(88)}, {QStringLiteral("Acquisto merci"), e(600), "01", e(132)}})},
        {"non-deductible VAT taken to an account the rows do not name", {{{Goods, e(100)}}, {{"10", e(100), e(22)}}, {{Services, e(22)}}},
         std::nullopt},
        {"more than nine rows", tenAccounts[0], std::nullopt},
        {"a code's VAT with no taxable amount beside it", {{{Goods, e(100)}}, {{"01", e(100), e(22)}, {"02", e(0), e(5)}}, {}},
         std::nullopt},
        {"register lines lost as well", {{{Goods, e(100)}}, {}, {}}, std::nullopt},
        {"register lines that do not add up to the accounts", {{{Goods, e(100)}}, {{"01", e(90), e(20)}}, {}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rows = RowsOfBooked(c.booked);
        EXPECT_EQ(rows, c.rows);
        if (!rows)
            continue;
        // What the rows post: the accounts of the books in their order, and their register lines.
        std::vector<CounterAccountGroup> accounts;
        for (const CounterAccountGroup& group : GroupByCounterAccount(*rows)) {
            if (!group.name.isEmpty())
                accounts.push_back(group);
        }
        std::vector<VatCodeGroup> codes;
        for (const VatCodeGroup& group : GroupByVatCode(*rows)) {
            if (!group.code.isEmpty())
                codes.push_back(group);
        }
        std::vector<VatCodeGroup> booked = c.booked.codes;
        std::ranges::sort(codes, {}, &VatCodeGroup::code);
        std::ranges::sort(booked, {}, &VatCodeGroup::code);
        EXPECT_EQ(accounts, c.booked.accounts);
        EXPECT_EQ(codes, booked);
    }
}

} // namespace
