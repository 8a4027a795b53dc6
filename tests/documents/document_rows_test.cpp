// The nine rows of a document: their total, their groups and the tests each row must pass.
#include "documents/DocumentRows.h"

#include <gtest/gtest.h>

namespace {

Money cents(qint64 value)
{
    return Money::fromCents(value);
}

// Amounts are in cents, so 2200 is 22,00. The account goes through fromUtf8, which keeps accented
// names whole; the code is read as Latin-1.
DocumentRow row(const char* account, qint64 taxable, const char* code, qint64 vat)
{
    return {QString::fromUtf8(account), cents(taxable), QString::fromLatin1(code), cents(vat)};
}

// The given rows fill the front and those after them stay default-built, so every test also runs
// over empty rows. Give no more rows than a document holds: std::copy checks no bound and would
// write past the end.
DocumentRows rowsOf(std::initializer_list<DocumentRow> filled)
{
    DocumentRows rows;
    std::copy(filled.begin(), filled.end(), rows.begin());
    return rows;
}

TEST(DocumentRows, AmountsShowAndReadTheItalianWay)
{
    EXPECT_EQ(DocumentAmountText(cents(123450)), QStringLiteral("1.234,50"));
    // The whole-euro part of -5 cents is 0, so a sign taken from that part alone would be lost.
    EXPECT_EQ(DocumentAmountText(cents(-5)), QStringLiteral("-0,05"));
    EXPECT_EQ(DocumentAmountText(cents(0)), QStringLiteral("0,00"));
    // A single decimal counts tenths: ",5" is 50 cents, not 5.
    EXPECT_EQ(DocumentAmountOfText(QStringLiteral("1.234,5")), cents(123450));
    // Blank text reads as zero, which differs from the empty result that unreadable text gives.
    EXPECT_EQ(DocumentAmountOfText(QStringLiteral("  ")), cents(0));
    EXPECT_EQ(DocumentAmountOfText(QStringLiteral("-2,25")), cents(-225));
    // The comma is the decimal sign, so this has three decimals, finer than a cent: it is refused,
    // neither rounded nor taken as 1234.
    EXPECT_FALSE(DocumentAmountOfText(QStringLiteral("1,234")));
}

// Rows sharing a counter-account give one group whatever their VAT codes, rows sharing a code one
// group whatever their accounts; the empty name and code come first, also when no row is empty.
TEST(DocumentRows, GroupsFollowTheRowsInTheOrderTheyFirstAppear)
{
    // The last row differs from the first only in the case of its account, and must still form its
    // own group.
    const DocumentRows rows = rowsOf({row("Vendita merci", 100000, "01", 22000), row("Prestazioni", 50000, "02", 5000),
                                      row("Vendita merci", 20000, "02", 2000), row("vendita merci", 100, "01", 22)});
    const std::vector<CounterAccountGroup> accounts{
        {{}, {}}, {QStringLiteral("Vendita merci"), cents(120000)}, {QStringLiteral("Prestazioni"), cents(50000)},
        {QStringLiteral("vendita merci"), cents(100)}};
    EXPECT_EQ(GroupByCounterAccount(rows), accounts);
    // Code 01 takes the first and last rows: 100000 + 100 taxable, 22000 + 22 VAT. Code 02 takes
    // the middle two.
    const std::vector<VatCodeGroup> codes{
        {{}, {}, {}}, {QStringLiteral("01"), cents(100100), cents(22022)}, {QStringLiteral("02"), cents(70000), cents(7000)}};
    EXPECT_EQ(GroupByVatCode(rows), codes);
    // The total counts taxable and VAT together, here 199122 cents.
    EXPECT_EQ(DocumentTotal(rows), cents(100100 + 22022 + 70000 + 7000));

    // Amounts that cancel out leave their group at 0.
    const DocumentRows cancelling = rowsOf({row("Vendita merci", 10000, "01", 0), row("Vendita merci", -10000, "02", 0)});
    // Index 0 is the group of the empty name, so the first named account stands at 1.
    EXPECT_EQ(GroupByCounterAccount(cancelling)[1].amount, cents(0));
    EXPECT_EQ(DocumentTotal(cancelling), cents(0));
}

TEST(DocumentRows, EachRowPassesFiveTestsInOrder)
{
    using F = DocumentRowField;
    struct Case {
        const char* name;
        DocumentRows rows;
        std::optional<DocumentRowFault> fault;
    };
    // The row index counts from 0, so a fault in the second row is expected as 1.
    const auto fault = [](int r, F field, const char* message) {
        return std::optional<DocumentRowFault>(DocumentRowFault{r, field, QString::fromUtf8(message)});
    };
    // Negative amounts count as entered, just as positive ones do. In the last case both rows are
    // faulty and only the first is reported: the search ends at the first fault. Messages are
    // compared as written, including the blank that ends some of them.
    const Case cases[] = {
        {"empty rows pass", {}, std::nullopt},
        {"whole rows pass, an exempt one without VAT too",
         rowsOf({row("Vendita merci", 10000, "01", 2200), row("Vendita merci", 500, "05", 0)}), std::nullopt},
        {"a counter-account without taxable amount", rowsOf({row("Vendita merci", 0, "01", 0)}),
         fault(0, F::Taxable, "E' STATA INSERITA LA CONTROPARTITA MA NON L'IMPONIBILE")},
        {"a taxable amount without counter-account", rowsOf({{}, row("", 100, "01", 22)}),
         fault(1, F::CounterAccount, "E' STATO INSERITO L'IMPONIBILE MA NON LA CONTROPARTITA ")},
        {"a negative taxable amount without counter-account", rowsOf({row("", -100, "01", -22)}),
         fault(0, F::CounterAccount, "E' STATO INSERITO L'IMPONIBILE MA NON LA CONTROPARTITA ")},
        {"a taxable amount without VAT code", rowsOf({row("Vendita merci", 100, "", 0)}),
         fault(0, F::VatCode, "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA")},
        {"a negative taxable amount without VAT code", rowsOf({row("Vendita merci", -100, "", 0)}),
         fault(0, F::VatCode, "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA")},
        {"a VAT amount alone", rowsOf({row("", 0, "01", 22)}),
         fault(0, F::CounterAccount, "E' STATO INSERITO UN IMPORTO IVA MA NON LA CONTROPARTITA")},
        {"a negative VAT amount alone", rowsOf({row("", 0, "", -22)}),
         fault(0, F::CounterAccount, "E' STATO INSERITO UN IMPORTO IVA MA NON LA CONTROPARTITA")},
        {"a negative taxable amount with VAT but no VAT code", rowsOf({row("Vendita merci", 100, "01", 22), row("Vendita merci", -100, "", 22)}),
         fault(1, F::VatCode, "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA")},
        {"the five tests of a row before the next row", rowsOf({row("Vendita merci", 100, "", 0), row("", 100, "", 0)}),
         fault(0, F::VatCode, "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindDocumentRowFault(c.rows), c.fault);
    }
}

TEST(DocumentRows, TheTotalMustEqualTheRowsToTheCent)
{
    // The rows come to 12200 - 2440 = 9760 cents.
    const DocumentRows rows = rowsOf({row("Vendita merci", 10000, "01", 2200), row("Vendita merci", -2000, "01", -440)});
    EXPECT_EQ(DocumentImbalance(cents(9760), rows), cents(0));
    EXPECT_EQ(DocumentImbalance(cents(9761), rows), cents(1));
    // One cent short gives the same 1 as one cent over: the imbalance is a distance and carries no
    // sign.
    EXPECT_EQ(DocumentImbalance(cents(9759), rows), cents(1));
    // A total of zero is compared like any other, not taken as one left unentered.
    EXPECT_EQ(DocumentImbalance(cents(0), rows), cents(9760));
    EXPECT_EQ(DocumentImbalance(cents(-100), {}), cents(100));
}

} // namespace
