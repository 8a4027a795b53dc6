// A typed invoice made into the engine's entry, its typed rows and its register lines.
#include "DocumentFixture.h"

namespace {

using DocumentDrafts = DocumentFixture;

// An expected journal line, with its amounts in cents: 205000 stands for 2050,00.
struct Line {
    const char* account;
    qint64 debit, credit;
};

// The lines expected, and the entry balanced.
void expectLines(const EntryDraft& entry, const std::vector<Line>& lines)
{
    Money debits, credits;
    // The balance is taken from the draft's own lines, so it is checked apart from the expected
    // table and still holds a wrong table to account.
    for (const EntryDraftLine& line : entry.lines) {
        debits += line.debit;
        credits += line.credit;
    }
    EXPECT_EQ(debits, credits);
    // Guards the indexing below. A failure returns only from this helper; the calling test goes
    // on.
    ASSERT_EQ(entry.lines.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        // Lines are compared by position, so their order is part of what is expected. The names
        // hold accented letters, hence fromUtf8.
        EXPECT_EQ(entry.lines[i].accountName, QString::fromUtf8(lines[i].account));
        EXPECT_EQ(entry.lines[i].description, QString());
        EXPECT_EQ(entry.lines[i].debit, Money::fromCents(lines[i].debit));
        EXPECT_EQ(entry.lines[i].credit, Money::fromCents(lines[i].credit));
    }
}

TEST_F(DocumentDrafts, RowsSharingAccountsAndCodesGiveOneLineEach)
{
    const DocumentDraft d = draft(threeRows());
    EXPECT_EQ(d.entry.kind, QStringLiteral("fv"));
    EXPECT_EQ(d.entry.origin, 0);
    EXPECT_EQ(d.entry.vatRegister, QStringLiteral("1"));
    EXPECT_EQ(d.entry.documentNumber, QStringLiteral("12"));
    EXPECT_FALSE(d.entry.linesAddWords);
    // The customer comes first with the whole total, 1700,00 plus 350,00 of VAT; then one line per
    // account, in the order the rows first use them; the VAT comes last.
    expectLines(d.entry, {{"Società Forlì", 205000, 0}, {"Vendita merci", 0, 120000}, {"Prestazioni di servizi", 0, 50000},
                          {"Iva vendite", 0, 35000}});
    // Grouping here is by VAT code, across accounts: code 01 joins 1000,00 of goods and 500,00 of
    // services. The trailing underscore is needed because register is a reserved word in C++.
    const std::vector<VatCodeGroup> register_{{QStringLiteral("01"), euros(1500), euros(330)},
                                              {QStringLiteral("02"), euros(200), euros(20)}};
    EXPECT_EQ(d.registerLines, register_);
    // The key is the register "1" followed by the number padded to five digits, while the entry
    // keeps "12" as typed.
    EXPECT_EQ(d.registerKey, QStringLiteral("100012"));
    EXPECT_EQ(d.dueDates, (DueDateRequest{QStringLiteral("Società Forlì"), euros(2050), QStringLiteral("100012"),
                                          QStringLiteral("20110315")}));
    ASSERT_EQ(d.entry.rows.size(), 3u);
    const EntryRowRecord& first = d.entry.rows[0];
    EXPECT_EQ(first.AccountName, QStringLiteral("Vendita merci"));
    EXPECT_EQ(first.TaxableOrDescription, QStringLiteral("1.000,00"));
    EXPECT_EQ(first.VatCodeOrDebit, QStringLiteral("01"));
    EXPECT_EQ(first.VatOrCredit, QStringLiteral("220,00"));
}

// Negative amounts go to the other side as their magnitude, accounts whose rows cancel out give no
// line, and a VAT-code group whose taxable amounts cancel out keeps its register line for its VAT.
TEST_F(DocumentDrafts, NegativeAndZeroTaxableGroups)
{
    DocumentRows rows;
    rows[0] = {QStringLiteral("Vendita merci"), euros(100), QStringLiteral("01"), euros(22)};
    rows[1] = {QStringLiteral("Prestazioni di servizi"), euros(-100), QStringLiteral("01"), euros(-20)};
    rows[2] = {QStringLiteral("Vendita merci"), euros(-50), QStringLiteral("02"), euros(-5)};
    rows[3] = {QStringLiteral("Cancellato"), euros(30), QStringLiteral("05"), {}};
    rows[4] = {QStringLiteral("Cancellato"), euros(-30), QStringLiteral("05"), {}};
    const DocumentDraft d = draft(rows, "Società Forlì", "012");
    // Goods give 100 - 50 = 50 on the credit side, services -100 become a debit of 100, and VAT 22
    // - 20 - 5 = -3 becomes a debit of 3. The customer's line is the exception: its -53,00 stays a
    // negative debit. Debits are then -53 + 100 + 3 = 50, equal to the credits.
    expectLines(d.entry, {{"Società Forlì", -5300, 0}, {"Vendita merci", 0, 5000}, {"Prestazioni di servizi", 10000, 0},
                          {"Iva vendite", 300, 0}});
    // Code 01 has no taxable amount left but still 2,00 of VAT, so it stays. Code 05 cancels out
    // with no VAT and gives no register line.
    const std::vector<VatCodeGroup> register_{{QStringLiteral("01"), {}, euros(2)}, {QStringLiteral("02"), euros(-50), euros(-5)}};
    EXPECT_EQ(d.registerLines, register_);
    // "012" gives the same key as "12": leading zeros do not make another number.
    EXPECT_EQ(d.registerKey, QStringLiteral("100012"));
    // The typed rows are all kept, even the two that cancel out and leave no journal line.
    EXPECT_EQ(d.entry.rows.size(), 5u);
}

TEST_F(DocumentDrafts, AnInvoiceWithoutVatHasNoVatLine)
{
    DocumentRows rows;
    rows[0] = {QStringLiteral("Vendita merci"), euros(100), QStringLiteral("05"), {}};
    const DocumentDraft d = draft(rows);
    expectLines(d.entry, {{"Società Forlì", 10000, 0}, {"Vendita merci", 0, 10000}});
    // An exempt row still reaches the VAT register, with its taxable amount and zero VAT.
    ASSERT_EQ(d.registerLines.size(), 1u);
    // Zero VAT is kept as empty text, not as "0,00".
    EXPECT_EQ(d.entry.rows[0].VatOrCredit, QString());
}

// The deferred-VAT invoice: the VAT on "00025", origin 2, and the record of its sums.
TEST_F(DocumentDrafts, ADeferredVatInvoiceKeepsItsVatApartAndRecordsIt)
{
    const DocumentDraft d = deferredDraft(threeRows());
    EXPECT_EQ(d.entry.kind, QStringLiteral("fv"));
    EXPECT_EQ(d.entry.origin, 2);
    // The amounts equal those of the ordinary invoice; only the VAT account differs.
    expectLines(d.entry, {{"Società Forlì", 205000, 0}, {"Vendita merci", 0, 120000}, {"Prestazioni di servizi", 0, 50000},
                          {"Iva ad esigibilità differita", 0, 35000}});
    EXPECT_EQ(d.registerLines, draft(threeRows()).registerLines);
    // The request carries the padded number and the date as year, month and day, then taxable, VAT
    // and total: 1700 + 350 = 2050.
    EXPECT_EQ(d.deferredVat, (DeferredVatRequest{{QStringLiteral("1"), QStringLiteral("00012"), QStringLiteral("20110315")},
                                                 euros(1700), euros(350), euros(2050)}));
    EXPECT_FALSE(draft(threeRows()).deferredVat);
}

// The credit note mirrors the invoice: the customer credited and naming the credited invoice,
// negative groups on the credit side, the register lines and the due dates negated.
TEST_F(DocumentDrafts, ACreditNoteMirrorsTheInvoice)
{
    DocumentRows rows = threeRows();
    rows[3] = {QStringLiteral("Prestazioni di servizi"), euros(-600), QStringLiteral("02"), euros(-60)};
    const DocumentDraft d = creditNoteDraft(rows);
    EXPECT_EQ(d.entry.kind, QStringLiteral("cv"));
    EXPECT_EQ(d.entry.origin, 0);
    // Services sum to 500 - 600 = -100, a debit on an invoice and so a credit here. VAT is 350 -
    // 60 = 290 and the customer's total 1390, which makes 1490,00 on each side.
    expectLines(d.entry, {{"Società Forlì", 0, 139000}, {"Vendita merci", 120000, 0}, {"Prestazioni di servizi", 0, 10000},
                          {"Iva vendite", 29000, 0}});
    // Only the customer's line carries the reference, with number and date as typed; the account
    // line checked below has none.
    EXPECT_EQ(d.entry.lines[0].referredNumber, QStringLiteral("7"));
    EXPECT_EQ(d.entry.lines[0].referredDate, QStringLiteral("10/01/2010"));
    EXPECT_EQ(d.entry.lines[1].referredNumber, QString());
    // Code 02 sums to 200 - 600 = -400 with VAT -40, so negating it gives positive amounts.
    const std::vector<VatCodeGroup> register_{{QStringLiteral("01"), euros(-1500), euros(-330)},
                                              {QStringLiteral("02"), euros(400), euros(40)}};
    EXPECT_EQ(d.registerLines, register_);
    EXPECT_EQ(d.dueDates, (DueDateRequest{QStringLiteral("Società Forlì"), euros(-1390), QStringLiteral("100012"),
                                          QStringLiteral("20110315")}));
    EXPECT_FALSE(d.deferredVat);
    EXPECT_EQ(d.entry.rows.size(), 4u);
}

TEST_F(DocumentDrafts, TypedRowsReadBackAsTheRowsTheyKeep)
{
    const DocumentRows rows = threeRows();
    std::vector<std::pair<QString, EntryRowRecord>> typed;
    for (const EntryRowRecord& record : DocumentTypedRows(rows))
        typed.emplace_back(QString(), record);
    EXPECT_EQ(DocumentRowsOfTyped(typed), rows);

    // The first typed row fills row 0 even without a name; later ones without a name are passed
    // over; nine rows at most.
    EntryRowRecord blank;
    blank.TaxableOrDescription = QStringLiteral("5,00");
    EntryRowRecord named;
    named.AccountName = QStringLiteral("Vendita merci");
    named.TaxableOrDescription = QStringLiteral("1.234,56");
    named.VatCodeOrDebit = QStringLiteral("01");
    // Twelve records go in: the first blank fills row 0, the second is skipped, eight named ones
    // fill rows 1 to 8 and the last two are dropped.
    std::vector<std::pair<QString, EntryRowRecord>> odd{{{}, blank}, {{}, blank}};
    for (int i = 0; i < 10; ++i)
        odd.emplace_back(QString(), named);
    const DocumentRows back = DocumentRowsOfTyped(odd);
    EXPECT_EQ(back[0], (DocumentRow{QString(), euros(5), QString(), {}}));
    // The named record has no VAT text, which reads back as zero.
    for (int i = 1; i < DocumentRowCount; ++i)
        EXPECT_EQ(back[std::size_t(i)], (DocumentRow{QStringLiteral("Vendita merci"), euros(1234.56), QStringLiteral("01"), {}}));
}

} // namespace
