// Sales invoices posted, revised and removed: the journal entry, the typed rows, the register
// lines, the customer's due dates and the balances, all moving together.
#include "DocumentFixture.h"

namespace {

// Each test starts from the fixture's books and drives the real posting, loading, replacing and
// removing calls, then compares archives as text, one string per record in key order. Expected
// keys such as 00000003 therefore depend on how many records the test wrote earlier: adding a
// posting to a test shifts the numbers after it. The two helpers write straight to the schedule,
// to set up due dates that no posting produces.
class DocumentPostings : public DocumentFixture {
protected:
    // Settles the due date under `key` of the remittance schedule, as a collection does.
    static void settle(const char* key)
    {
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::CustomerRemittanceSchedule), 0, 3, h), 0);
        CustomerRemittanceDueRecord due;
        QString indexKey, primaryKey;
        // The whole record is read first because the write below replaces all of it: only the
        // settlement date may differ from what the posting wrote.
        ASSERT_EQ(VmxGet(h, 0, ReadMode::Equal, QLatin1String(key), indexKey, primaryKey, due), 0);
        due.SettlementDate = QStringLiteral("20110430");
        ASSERT_EQ(VmxPut(h, QLatin1String(key), due, WriteMode::Replace), 0);
        VmxClose(h);
    }
    // Inserts an open due date of 10 falling on 31/01/2011, with no settlement date. The key must
    // be one that no posting in the test has taken, since this is an insert and not a replacement.
    static void putDue(const char* key, const char* reference, const char* date, const char* customer)
    {
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::CustomerRemittanceSchedule), 0, 3, h), 0);
        CustomerRemittanceDueRecord due;
        due.DocumentReference = QLatin1String(reference);
        due.DocumentDate = QLatin1String(date);
        due.AccountCode = QLatin1String(customer);
        due.Amount = 10;
        due.DueDate = QStringLiteral("20110131");
        ASSERT_EQ(VmxPut(h, QLatin1String(key), due, WriteMode::Insert), 0);
        VmxClose(h);
    }
};

// The trailing fields shared by the remittance schedule's records as dumped here. The bank receipt
// schedule ends differently, so its expectations spell their tail out.
const QString DueTail = QStringLiteral(" |  |  |  |  | 0 | 0");

// The rows are 1.000 at 22%, 200 at 10% and 500 at 22%: taxable 1.700, VAT 350, total 2.050. Each
// archive below splits these same figures in its own way.
TEST_F(DocumentPostings, AnInvoicePostsItsEntryRowsRegisterLinesAndDueDates)
{
    const auto posted = PostDocument(draft(threeRows()), SalesInvoicePositions);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->entryNumber, QStringLiteral("1"));
    EXPECT_TRUE(boxes.shown.empty());
    const QString same = QStringLiteral(" | 1 | Fattura vendita | ");
    // One line for the customer's total, one for each revenue account and one for the VAT. The two
    // goods rows merge into 1200 on 00101, the services row gives 500 on 00102, and 1200 + 500 +
    // 350 balances the debit of 2050.
    EXPECT_EQ(records(ArchiveDefs::JournalArchive),
              (QStringList{
                  "00000001 | 20110315 | 000012 | 20110315 |  | 00100 | 2050 | 0" + same
                      + "0010020110315000012 | 0010020110315 | 20110315000012 | fv | 1 | 0 | ",
                  "00000002 | 20110315 | 000012 | 20110315 |  | 00101 | 0 | 1200" + same
                      + "0010120110315000012 | 0010120110315 | 20110315000012 | fv | 1 | 0 | ",
                  "00000003 | 20110315 | 000012 | 20110315 |  | 00102 | 0 | 500" + same
                      + "0010220110315000012 | 0010220110315 | 20110315000012 | fv | 1 | 0 | ",
                  "00000004 | 20110315 | 000012 | 20110315 |  | 00012 | 0 | 350" + same
                      + "0001220110315000012 | 0001220110315 | 20110315000012 | fv | 1 | 0 | "}));
    // Grouped by VAT code and not by account: code 01 joins goods and services, 1000 + 500 with
    // VAT 220 + 110 = 330, while code 02 keeps 200 and 20. The key 100012 is register 1 followed
    // by the number on five digits.
    EXPECT_EQ(records(ArchiveDefs::SalesVatRegister),
              (QStringList{" 1 | 03 | 00012 | 15/03/2011 | 00100 | 1500 | 01 |  22 | 330 | 1 | 100012 | 15/03/2011",
                           " 2 | 03 | 00012 | 15/03/2011 | 00100 | 200 | 02 |  10 | 20 | 1 | 100012 | 15/03/2011"}));
    EXPECT_EQ(records(ArchiveDefs::EntryRowArchive),
              (QStringList{" 1 | 1 | Vendita merci | 1.000,00 | 01 | 220,00", " 2 | 1 | Vendita merci | 200,00 | 02 | 20,00",
                           " 3 | 1 | Prestazioni di servizi | 500,00 | 01 | 110,00"}));
    // The total of 2050 is halved into 1025 at the end of April and 1025 at the end of May. The
    // reference is the same 100012 that keys the register lines, which ties the due dates to the
    // invoice.
    EXPECT_EQ(records(ArchiveDefs::CustomerRemittanceSchedule),
              (QStringList{"00000001 | 100012 | 20110315 | 00100 | 1025 | 20110430 |  | 0010020110430" + DueTail,
                           "00000002 | 100012 | 20110315 | 00100 | 1025 | 20110531 |  | 0010020110531" + DueTail}));
    // Debit and credit for each account and for the accounts above it, which carry the sum of
    // their children: 00009 and 00003 hold 1200 + 500 = 1700.
    const std::pair<const char*, std::pair<double, double>> balances[] = {
        {"00100", {2050, 0}}, {"00005", {2050, 0}}, {"00001", {2050, 0}}, {"00101", {0, 1200}}, {"00102", {0, 500}},
        {"00009", {0, 1700}}, {"00003", {0, 1700}}, {"00012", {0, 350}},  {"00008", {0, 350}},  {"00002", {0, 350}}};
    for (const auto& [code, amounts] : balances)
        EXPECT_EQ(progressives(code), std::pair(euros(amounts.first), euros(amounts.second))) << code;
}

// A number is registered once in each register of the year: "012" is "12"; register 2 is another.
TEST_F(DocumentPostings, ANumberAlreadyInTheRegisterIsRefusedUnderTheLock)
{
    // The second attempt names another customer and types the number with a leading zero, so
    // neither difference gets a duplicate past the check. Equal dumps show that the refusal wrote
    // nothing.
    ASSERT_TRUE(PostDocument(draft(threeRows()), SalesInvoicePositions));
    const QStringList before = dumps();
    EXPECT_FALSE(PostDocument(draft(threeRows(), "Bianchi Srl", "012"), SalesInvoicePositions));
    EXPECT_EQ(dumps(), before);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Fattura già registrata"));
    EXPECT_EQ(boxes.shown[0].title, QString());

    DocumentRows rows = threeRows();
    DocumentHeader other = header(rows, "Bianchi Srl");
    other.vatRegister = QStringLiteral("2");
    ASSERT_TRUE(PostDocument(MakeDocumentDraft(SalesInvoiceKind, other, rows), SalesInvoicePositions));
    // The first digit of the key is the register, so 200012 is the invoice just posted. Register 3
    // has none, which shows the lookup does not match on the number alone.
    EXPECT_TRUE(SalesInvoiceRegistered(QStringLiteral("200012")));
    EXPECT_FALSE(SalesInvoiceRegistered(QStringLiteral("300012")));
}

// Both due dates carry reference 100001 and customer 00103, so they come from the first invoice,
// and they go to the bank receipt schedule instead of the remittance one. The second invoice,
// which would be 100002, leaves no due date in either.
TEST_F(DocumentPostings, DueDatesFollowTheCustomersTerms)
{
    ASSERT_TRUE(PostDocument(draft(threeRows(), "Rossi Spa", "1"), SalesInvoicePositions));
    ASSERT_TRUE(PostDocument(draft(threeRows(), "Bianchi Srl", "2"), SalesInvoicePositions));
    EXPECT_TRUE(records(ArchiveDefs::CustomerRemittanceSchedule).isEmpty());
    EXPECT_EQ(records(ArchiveDefs::CustomerBankReceiptSchedule),
              (QStringList{"00000001 | 100001 | 20110315 | 00103 | 1025 | 20110430 |  |  | ",
                           "00000002 | 100001 | 20110315 | 00103 | 1025 | 20110531 |  |  | "}));
}

TEST_F(DocumentPostings, ALoadedInvoiceShowsWhatWasTyped)
{
    // The number is typed as "0012", yet the header loaded equals the fixture's default one: the
    // padding is not kept.
    ASSERT_TRUE(PostDocument(draft(threeRows(), "Società Forlì", "0012"), SalesInvoicePositions));
    const auto loaded = LoadDocument(QStringLiteral("1"), SalesInvoiceKind, Positions);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->header, header(threeRows()));
    EXPECT_EQ(loaded->rows, threeRows());
    EXPECT_EQ(loaded->registerKey, QStringLiteral("100012"));
    EXPECT_EQ(loaded->dueDates.customerCode, QStringLiteral("00100"));
    EXPECT_NE(loaded->heldDueDates, HeldDueDates::PartlySettled);
    EXPECT_FALSE(LoadDocument(QStringLiteral("2"), SalesInvoiceKind, Positions));
}

// A revision confirmed with a changed row: the old entry, register lines and open due dates go,
// the corrected invoice comes under new numbers; its own number is no duplicate.
TEST_F(DocumentPostings, AReplacementPostsTheCorrectedInvoiceUnderNewNumbers)
{
    ASSERT_TRUE(PostDocument(draft(threeRows()), SalesInvoicePositions));
    const auto loaded = LoadDocument(QStringLiteral("1"), SalesInvoiceKind, Positions);
    ASSERT_TRUE(loaded);
    DocumentRows rows = loaded->rows;
    // The services row becomes goods: 1000 + 200 + 300 = 1500 on 00101 and nothing on 00102. VAT
    // is 220 + 20 + 30 = 270, and the total 1770.
    rows[2] = {QStringLiteral("Vendita merci"), euros(300), QStringLiteral("02"), euros(30)};
    const auto replaced = ReplaceDocument(*loaded, draft(rows), Positions);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->entryNumber, QStringLiteral("5"));
    const QStringList lines = records(ArchiveDefs::JournalArchive);
    // One line fewer than before, since no row posts to the services account any more.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("00000005 | 20110315 | 000012 | 20110315 |  | 00100 | 1770 | 0 | 5 |")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("00000006 | 20110315 | 000012 | 20110315 |  | 00101 | 0 | 1500 | 5 |")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("00000007 | 20110315 | 000012 | 20110315 |  | 00012 | 0 | 270 | 5 |")));
    EXPECT_EQ(records(ArchiveDefs::SalesVatRegister),
              (QStringList{" 3 | 03 | 00012 | 15/03/2011 | 00100 | 1000 | 01 |  22 | 220 | 1 | 100012 | 15/03/2011",
                           " 4 | 03 | 00012 | 15/03/2011 | 00100 | 500 | 02 |  10 | 50 | 1 | 100012 | 15/03/2011"}));
    // The open due dates are written anew under the next keys, each half of 1770.
    EXPECT_EQ(records(ArchiveDefs::CustomerRemittanceSchedule),
              (QStringList{"00000003 | 100012 | 20110315 | 00100 | 885 | 20110430 |  | 0010020110430" + DueTail,
                           "00000004 | 100012 | 20110315 | 00100 | 885 | 20110531 |  | 0010020110531" + DueTail}));
    // The old typed rows stay, unused; the new ones carry the new number.
    EXPECT_EQ(records(ArchiveDefs::EntryRowArchive).size(), 6);
    EXPECT_EQ(progressives("00100"), std::pair(euros(1770), Money()));
    // The old entry's 500 has been taken off again, so the account returns to zero, and 00003
    // above it holds only the 1500 of goods.
    EXPECT_EQ(progressives("00102"), std::pair(Money(), Money()));
    EXPECT_EQ(progressives("00003"), std::pair(Money(), euros(1500)));
    EXPECT_EQ(progressives("00012"), std::pair(Money(), euros(270)));
}

TEST_F(DocumentPostings, AReplacementMayNotTakeAnotherInvoicesNumber)
{
    ASSERT_TRUE(PostDocument(draft(threeRows()), SalesInvoicePositions));
    ASSERT_TRUE(PostDocument(draft(threeRows(), "Bianchi Srl", "13"), SalesInvoicePositions));
    const auto loaded = LoadDocument(QStringLiteral("1"), SalesInvoiceKind, Positions);
    ASSERT_TRUE(loaded);
    const QStringList before = dumps();
    EXPECT_FALSE(ReplaceDocument(*loaded, draft(threeRows(), "Società Forlì", "13"), Positions));
    EXPECT_EQ(dumps(), before);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Fattura già registrata"));
    // The refusal changed nothing, so the view loaded earlier still matches the books and can be
    // used again. Moving to 14 releases number 12 in the register.
    ASSERT_TRUE(ReplaceDocument(*loaded, draft(threeRows(), "Società Forlì", "14"), Positions));
    EXPECT_FALSE(SalesInvoiceRegistered(QStringLiteral("100012")));
    EXPECT_TRUE(SalesInvoiceRegistered(QStringLiteral("100014")));
}

// Money already collected stays on record: a settled due date survives the removal of its invoice;
// only the open ones of this customer, reference and document date go.
TEST_F(DocumentPostings, SettledDueDatesStayWhenTheInvoiceGoes)
{
    ASSERT_TRUE(PostDocument(draft(threeRows()), SalesInvoicePositions));
    // Must come before the load, which reads the state of the due dates: one settled and one open
    // gives PartlySettled below.
    settle("00000001");
    putDue("00000008", "100012", "20110101", "00100");  // entered by hand for an earlier document
    putDue("00000009", "100012", "20110315", "00103");  // another customer's

    const auto loaded = LoadDocument(QStringLiteral("1"), SalesInvoiceKind, Positions);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->heldDueDates, HeldDueDates::PartlySettled);
    ASSERT_TRUE(RemoveDocument(*loaded, Positions));
    // Of the invoice's own due dates only the open 00000002 is gone. 00000008 differs from it in
    // document date alone and 00000009 in customer alone, so each shows that its field is part of
    // the match.
    EXPECT_EQ(records(ArchiveDefs::CustomerRemittanceSchedule),
              (QStringList{"00000001 | 100012 | 20110315 | 00100 | 1025 | 20110430 | 20110430 | 0010020110430" + DueTail,
                           "00000008 | 100012 | 20110101 | 00100 | 10 | 20110131 |  | " + DueTail,
                           "00000009 | 100012 | 20110315 | 00103 | 10 | 20110131 |  | " + DueTail}));
    EXPECT_FALSE(SalesInvoiceRegistered(QStringLiteral("100012")));
    EXPECT_TRUE(records(ArchiveDefs::JournalArchive).isEmpty());
    EXPECT_TRUE(records(ArchiveDefs::SalesVatRegister).isEmpty());
    EXPECT_EQ(records(ArchiveDefs::EntryRowArchive).size(), 3);  // typed rows are never removed
    // The removal takes the amounts off the parent accounts as well as those posted to, although a
    // settled due date is still in the schedule.
    for (const char* code : {"00100", "00005", "00001", "00101", "00102", "00009", "00003", "00012", "00008", "00002"})
        EXPECT_EQ(progressives(code), std::pair(Money(), Money())) << code;
}

// A revision told to write no due dates from the terms (its box unticked) keeps the settled one,
// and the one still owed as it stood.
TEST_F(DocumentPostings, AReplacementWithoutDueDatesKeepsTheSettledAndTheOwedOnes)
{
    ASSERT_TRUE(PostDocument(draft(threeRows()), SalesInvoicePositions));
    settle("00000002");
    const auto loaded = LoadDocument(QStringLiteral("1"), SalesInvoiceKind, Positions);
    ASSERT_TRUE(loaded);
    DocumentDraft corrected = draft(loaded->rows);
    // The rows are unchanged, so the total is still 2050: 1025 settled and 1025 owed. Both records
    // keep their keys 1 and 2, where a rewrite from the terms would give new ones.
    corrected.dueDates.reset();
    ASSERT_TRUE(ReplaceDocument(*loaded, corrected, Positions));
    EXPECT_EQ(records(ArchiveDefs::CustomerRemittanceSchedule),
              (QStringList{"00000001 | 100012 | 20110315 | 00100 | 1025 | 20110430 |  | 0010020110430" + DueTail,
                           "00000002 | 100012 | 20110315 | 00100 | 1025 | 20110531 | 20110430 | 0010020110531" + DueTail}));
}

// Another copy of the program revised the invoice meanwhile: this copy's revision is refused, and
// the books stay as the other copy left them.
TEST_F(DocumentPostings, AnInvoiceChangedByAnotherCopyIsNotReplacedFromAStaleView)
{
    ASSERT_TRUE(PostDocument(draft(threeRows()), SalesInvoicePositions));
    // Both views must be loaded before either is used, so that each holds entry 1.
    const auto mine = LoadDocument(QStringLiteral("1"), SalesInvoiceKind, Positions);
    const auto theirs = LoadDocument(QStringLiteral("1"), SalesInvoiceKind, Positions);
    ASSERT_TRUE(mine && theirs);
    // The draft is identical to what was posted, yet the invoice now stands under entry 5. The
    // other view is stale because its entry is gone, not because an amount differs.
    ASSERT_TRUE(ReplaceDocument(*theirs, draft(threeRows()), Positions));
    const QStringList before = dumps();
    EXPECT_FALSE(ReplaceDocument(*mine, draft(threeRows()), Positions));
    EXPECT_FALSE(RemoveDocument(*mine, Positions));
    EXPECT_EQ(dumps(), before);
    // One message for the refused replacement and one for the refused removal.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Il movimento n. 1 è stato modificato o eliminato")));
}

} // namespace
