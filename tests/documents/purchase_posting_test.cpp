// Purchase invoices posted, revised and removed: the entry with its deductible and non-deductible
// VAT, the typed rows, the register lines under the protocol, the supplier's due dates, the
// protocol counter and the balances, all moving together.
#include "PurchaseFixture.h"

#include "core/archives/ArchiveOpenClose.h"
#include "documents/PurchaseRegisterLines.h"
#include "support/LostTypedRows.h"

namespace {

class PurchasePostings : public PurchaseFixture {
protected:
    struct Line {
        QString account;
        double debit = 0, credit = 0;
        QString words{};
        bool operator==(const Line&) const = default;
    };
    static std::vector<Line> lines(const PurchaseDraft& draft)
    {
        std::vector<Line> out;
        for (const EntryDraftLine& l : draft.entry.lines)
            out.push_back({l.accountName, l.debit.toDouble(), l.credit.toDouble(), l.description});
        return out;
    }
    static void putDue(const char* key, const char* reference, const char* date, const char* settled = "")
    {
        SupplierDueRecord due;
        due.DocumentReference = QLatin1String(reference);
        due.DocumentDate = QLatin1String(date);
        due.AccountCode = QStringLiteral("00200");
        due.Amount = 10;
        due.DueDate = QStringLiteral("20110131");
        due.SettlementDate = QLatin1String(settled);
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::SupplierSchedule), 0, 3, h), 0);
        ASSERT_EQ(VmxPut(h, QLatin1String(key), due, WriteMode::Insert), 0);
        VmxClose(h);
    }
};

// The VAT of each row by its code: deductible to "Iva acquisti", non-deductible to "Iva
// indetraibile" or, taken to cost, to each row's counter-account; a credit note mirrors an
// invoice, and a negative amount changes side.
TEST_F(PurchasePostings, TheVatIsSplitByWhatItsCodeLetsDeduct)
{
    DocumentRows twoToCost = purchaseRows();
    twoToCost[3] = {QStringLiteral("Acquisto merci"), euros(100), QStringLiteral("10"), euros(22)};
    DocumentRows negative;
    negative[0] = {QStringLiteral("Acquisto merci"), euros(-100), QStringLiteral("10"), euros(-22)};
    const QString toCost = QStringLiteral(" (Iva ind.)");
    const struct {
        const char* name;
        DocumentRows rows;
        bool toCost;
        bool creditNote;
        std::vector<Line> expected;
    } cases[] = {
        {"deductible and not",
         purchaseRows(),
         false,
         false,
         {{"Società Forlì Forniture", 0, 2014}, {"Acquisto merci", 1200, 0}, {"Spese telefoniche", 500, 0}, {"Iva acquisti", 270, 0},
          {"Iva indetraibile", 44, 0}}},
        {"to cost, one line per row",
         twoToCost,
         true,
         false,
         {{"Società Forlì Forniture", 0, 2136}, {"Acquisto merci", 1300, 0}, {"Spese telefoniche", 500, 0}, {"Iva acquisti", 270, 0},
          {"Acquisto merci", 44, 0, toCost}, {"Acquisto merci", 22, 0, toCost}}},
        {"a credit note mirrors",
         purchaseRows(),
         false,
         true,
         {{"Società Forlì Forniture", 2014, 0}, {"Acquisto merci", 0, 1200}, {"Spese telefoniche", 0, 500}, {"Iva acquisti", 0, 270},
          {"Iva indetraibile", 0, 44}}},
        {"negative amounts change side",
         negative,
         true,
         false,
         {{"Società Forlì Forniture", 0, -122}, {"Acquisto merci", 0, 100}, {"Acquisto merci", 0, 22, toCost}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto credited = c.creditNote ? std::optional(CreditedInvoice{"77", "10/03/2011"}) : std::nullopt;
        const PurchaseDraft draft = MakePurchaseDraft(purchaseHeader(c.rows), QStringLiteral("5"), c.rows, c.toCost, credited,
                                                      PurchaseDueDates::None);
        EXPECT_EQ(lines(draft), c.expected);
        EXPECT_EQ(draft.entry.kind, c.creditNote ? QStringLiteral("ca") : QStringLiteral("fa"));
        Money debit, credit;
        for (const EntryDraftLine& l : draft.entry.lines) {
            debit += l.debit;
            credit += l.credit;
        }
        EXPECT_EQ(debit, credit) << "the entry balances";
    }
}

// One register line per VAT code, negated for a credit note, which also names the credited
// invoice's year.
TEST_F(PurchasePostings, RegisterLinesOfInvoicesAndCreditNotes)
{
    const PurchaseDraft invoice = PurchaseFixture::invoice("5");
    EXPECT_EQ(invoice.registerLines, (std::vector<VatCodeGroup>{{"01", euros(1000), euros(220)},
                                                                {"10", euros(200), euros(44)},
                                                                {"02", euros(500), euros(50)}}));
    const PurchaseDraft note = MakePurchaseDraft(purchaseHeader(purchaseRows()), QStringLiteral("6"), purchaseRows(), false,
                                                 CreditedInvoice{"77", "10/03/2010"}, PurchaseDueDates::OneAtSight);
    EXPECT_EQ(note.registerLines, (std::vector<VatCodeGroup>{{"01", euros(-1000), euros(-220)},
                                                             {"10", euros(-200), euros(-44)},
                                                             {"02", euros(-500), euros(-50)}}));
    ASSERT_TRUE(note.dueDates);
    EXPECT_EQ(note.dueDates->amount, euros(-2014));
    OpenPurchaseVatRegister();
    ASSERT_TRUE(AppendPurchaseRegisterLines(note, QStringLiteral("00200"), PurchaseInvoicePositions.registerLines));
    ClosePurchaseVatRegister();
    EXPECT_EQ(records(ArchiveDefs::PurchaseVatRegister),
              (QStringList{" 1 | 03 | 00006 | 000077 | 10/03/2011 | 00200 | -1000 | 01 |  22 | -220 | 1 | 100006 | 15/03/2011 | 2010",
                           " 2 | 03 | 00006 | 000077 | 10/03/2011 | 00200 | -200 | 10 |  22 | -44 | 1 | 100006 | 15/03/2011 | 2010",
                           " 3 | 03 | 00006 | 000077 | 10/03/2011 | 00200 | -500 | 02 |  10 | -50 | 1 | 100006 | 15/03/2011 | 2010"}));
}

TEST_F(PurchasePostings, AnInvoicePostsItsEntryRowsRegisterLinesDueDatesAndProtocol)
{
    PurchaseDraft draft = invoice("1");
    const auto posted = PostPurchaseDocument(draft, PurchaseInvoicePositions);
    ASSERT_TRUE(posted);
    EXPECT_TRUE(boxes.shown.empty());
    const QString same = QStringLiteral(" | 1 | Fattura acquisto | ");
    const QString tail = QStringLiteral(" | 20110315000001 | fa | 1 | 0 | ");
    EXPECT_EQ(records(ArchiveDefs::JournalArchive).join(u'\n').toStdString(),
              (QStringList{"00000001 | 20110315 | 000077 | 20110310 | 00001 | 00200 | 0 | 2014" + same
                               + "0020020110310000077 | 0020020110315" + tail,
                           "00000002 | 20110315 | 000077 | 20110310 | 00001 | 00201 | 1200 | 0" + same
                               + "0020120110310000077 | 0020120110315" + tail,
                           "00000003 | 20110315 | 000077 | 20110310 | 00001 | 00202 | 500 | 0" + same
                               + "0020220110310000077 | 0020220110315" + tail,
                           "00000004 | 20110315 | 000077 | 20110310 | 00001 | 00011 | 270 | 0" + same
                               + "0001120110310000077 | 0001120110315" + tail,
                           "00000005 | 20110315 | 000077 | 20110310 | 00001 | 00014 | 44 | 0" + same
                               + "0001420110310000077 | 0001420110315" + tail}
                   .join(u'\n').toStdString()));
    EXPECT_EQ(records(ArchiveDefs::PurchaseVatRegister).size(), 3);
    EXPECT_EQ(records(ArchiveDefs::PurchaseVatRegister).first(),
              QStringLiteral(" 1 | 03 | 00001 | 000077 | 10/03/2011 | 00200 | 1000 | 01 |  22 | 220 | 1 | 100001 | 15/03/2011 | "));
    EXPECT_EQ(records(ArchiveDefs::EntryRowArchive).size(), 3);
    const QString dueTail = QStringLiteral(" |  | 0 | 0");
    EXPECT_EQ(records(ArchiveDefs::SupplierSchedule).join(u'\n').toStdString(),
              (QStringList{"00000001 | 000077 | 20110310 | 00200 | 1007 | 20110430 |  | 0020020110430 | rd | ",
                           "00000002 | 000077 | 20110310 | 00200 | 1007 | 20110531 |  | 0020020110531 | rd | "}
                   .join(u'\n').toStdString()));
    EXPECT_EQ(ChosenCompany::counterValue("prot1"), 1);
    const std::pair<const char*, std::pair<double, double>> balances[] = {
        {"00200", {0, 2014}}, {"00006", {0, 2014}}, {"00002", {270, 2014}}, {"00201", {1200, 0}}, {"00202", {500, 0}},
        {"00014", {44, 0}},   {"00010", {1744, 0}}, {"00004", {1744, 0}},   {"00011", {270, 0}},  {"00008", {270, 0}}};
    for (const auto& [code, amounts] : balances)
        EXPECT_EQ(progressives(code), std::pair(euros(amounts.first), euros(amounts.second))) << code;
}

// The protocol is looked up under the register counter's lock: a free one is posted as typed; a
// taken one, answered Yes, becomes the first free above it, No writes nothing; a number below
// the counter fills its gap and leaves the counter where it stands; the counter only goes up.
TEST_F(PurchasePostings, TheProtocolIsReservedUnderTheRegisterLock)
{
    const struct {
        const char* name;
        std::vector<const char*> registered;
        int counter;
        const char* typed;
        std::vector<int> answers;
        const char* posted;  // nullptr: nothing posted
        int counterAfter;
    } cases[] = {
        {"free", {}, 0, "1", {}, "1", 1},
        {"free above the counter", {}, 3, "8", {}, "8", 8},
        {"taken, Yes", {"1", "2", "4"}, 4, "1", {MessageResult::Yes}, "3", 4},
        {"taken, Yes, above the counter", {"4", "5"}, 5, "4", {MessageResult::Yes}, "6", 6},
        {"taken, No", {"1"}, 1, "1", {MessageResult::No}, nullptr, 1},
        {"taken, closed box", {"1"}, 1, "1", {MessageResult::Closed}, nullptr, 1},
        {"a gap below the counter", {"1", "3"}, 10, "2", {}, "2", 10},
        // A manual line of an earlier version took a protocol without moving the counter on: the
        // number proposed is taken.
        {"taken above the counter, Yes", {"5"}, 4, "5", {MessageResult::Yes}, "6", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Books fresh;
        putBooks();
        putPurchaseBooks();
        int entry = 0;
        for (const char* protocol : c.registered) {
            PurchaseDraft taken = invoice(protocol, purchaseRows(), false, "Verdi Snc", protocol);
            ASSERT_TRUE(PostPurchaseDocument(taken, PurchaseInvoicePositions));
            ++entry;
        }
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("prot1"), c.counter));
        const QStringList before = purchaseDumps();
        boxes.shown.clear();
        for (int answer : c.answers)
            boxes.answers.push_back(answer);
        PurchaseDraft draft = invoice(c.typed);
        const auto posted = PostPurchaseDocument(draft, PurchaseInvoicePositions);
        ASSERT_EQ(boxes.shown.size(), c.answers.size());
        if (!c.answers.empty()) {
            EXPECT_EQ(boxes.shown[0].text, ProtocolTakenQuestion);
            EXPECT_EQ(boxes.shown[0].style, MessageStyle::QuestionYes);
        }
        EXPECT_EQ(ChosenCompany::counterValue("prot1"), c.counterAfter);
        if (!c.posted) {
            EXPECT_FALSE(posted);
            EXPECT_EQ(purchaseDumps(), before);
            continue;
        }
        ASSERT_TRUE(posted);
        EXPECT_EQ(draft.protocol, QLatin1String(c.posted));
        const QString five = FiveDigitNumber(QLatin1String(c.posted));
        for (const QString& line : records(ArchiveDefs::JournalArchive)) {
            if (line.section(QStringLiteral(" | "), 8, 8) == posted->entryNumber) {
                EXPECT_EQ(line.section(QStringLiteral(" | "), 4, 4), five);
            }
        }
        int registerLines = 0;
        for (const QString& line : records(ArchiveDefs::PurchaseVatRegister))
            registerLines += line.section(QStringLiteral(" | "), 11, 11) == QStringLiteral("1") + five;
        EXPECT_EQ(registerLines, 3);
    }
}

// A revision keeps its protocol, which is free to it, and never moves the counter; it takes off
// only this document's open due dates: another year's of the same number stay, and so does one
// settled under its number and date that is not its own (its open ones alone make up its total),
// which leaves it opening unsettled.
TEST_F(PurchasePostings, ARevisionKeepsItsProtocolAndOnlyItsOwnOpenDueDates)
{
    PurchaseDraft first = invoice("1");
    ASSERT_TRUE(PostPurchaseDocument(first, PurchaseInvoicePositions));
    putDue("00000010", "000077", "20100310");        // another year's invoice 77
    putDue("00000011", "000077", "20110310", "20110320");  // settled
    const auto loaded = LoadPurchaseDocument(QStringLiteral("1"), RevisedPurchaseInvoicePositions);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->protocol, QStringLiteral("1"));
    EXPECT_EQ(loaded->header, purchaseHeader(purchaseRows()));
    EXPECT_EQ(loaded->rows, purchaseRows());
    EXPECT_EQ(loaded->heldDueDates, HeldDueDates::Own);
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("prot1"), 0));
    PurchaseDraft corrected = raisedPurchase(*loaded, PurchaseDueDates::FromTerms);
    const auto replaced = ReplacePurchaseDocument(*loaded, corrected, RevisedPurchaseInvoicePositions);
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(replaced->entryNumber, QStringLiteral("6"));
    EXPECT_EQ(ChosenCompany::counterValue("prot1"), 0);
    const QStringList register_ = records(ArchiveDefs::PurchaseVatRegister);
    ASSERT_EQ(register_.size(), 3);
    EXPECT_TRUE(register_.last().contains(QStringLiteral(" | 600 | 02 |  10 | 60 | 1 | 100001 | ")));
    QStringList dueKeys;
    for (const QString& due : records(ArchiveDefs::SupplierSchedule))
        dueKeys << due.section(QStringLiteral(" | "), 0, 0) + u' ' + due.section(QStringLiteral(" | "), 4, 4);
    EXPECT_EQ(dueKeys, (QStringList{"00000003 1062", "00000004 1062", "00000010 10", "00000011 10"}));
    EXPECT_EQ(progressives("00202"), std::pair(euros(600), euros(0)));
    EXPECT_EQ(progressives("00200"), std::pair(euros(0), euros(2124)));

    const auto again = LoadPurchaseDocument(replaced->entryNumber, RevisedPurchaseInvoicePositions);
    ASSERT_TRUE(again);
    ASSERT_TRUE(RemovePurchaseDocument(*again, RevisedPurchaseInvoicePositions));
    EXPECT_TRUE(records(ArchiveDefs::JournalArchive).isEmpty());
    EXPECT_TRUE(records(ArchiveDefs::PurchaseVatRegister).isEmpty());
    EXPECT_EQ(records(ArchiveDefs::SupplierSchedule).size(), 2);
    EXPECT_EQ(progressives("00200"), std::pair(euros(0), euros(0)));
    EXPECT_EQ(progressives("00002"), std::pair(euros(0), euros(0)));
}

// An invoice whose typed rows the books no longer hold loads with the rows its journal and register
// lines post; revised with no row and its total cleared it registers nothing and is refused: the
// entry, its balances, register lines, due dates and protocol stay as they were. The removal still
// takes it all off.
TEST_F(PurchasePostings, ARevisionWithNothingToRegisterLeavesTheInvoice)
{
    const QStringList chartBefore = records(ArchiveDefs::AccountArchive);
    PurchaseDraft first = invoice("1");
    ASSERT_TRUE(PostPurchaseDocument(first, PurchaseInvoicePositions));
    ASSERT_TRUE(DropTypedRows(QStringLiteral("1")));
    const auto loaded = LoadPurchaseDocument(QStringLiteral("1"), RevisedPurchaseInvoicePositions);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->rows, purchaseRows());
    EXPECT_FALSE(loaded->rowsLost);
    DocumentHeader header = loaded->header;
    header.total = Money();
    PurchaseDraft nothing = MakePurchaseDraft(header, loaded->protocol, DocumentRows{}, false, std::nullopt, PurchaseDueDates::FromTerms);
    const QStringList posted = purchaseDumps();
    ASSERT_EQ(records(ArchiveDefs::PurchaseVatRegister).size(), 3);
    ASSERT_EQ(records(ArchiveDefs::SupplierSchedule).size(), 2);
    boxes.shown.clear();
    EXPECT_FALSE(ReplacePurchaseDocument(*loaded, nothing, RevisedPurchaseInvoicePositions));
    EXPECT_EQ(purchaseDumps(), posted);
    EXPECT_TRUE(RefusedAsNothingToRegister(boxes));

    ASSERT_TRUE(RemovePurchaseDocument(*loaded, RevisedPurchaseInvoicePositions));
    EXPECT_TRUE(records(ArchiveDefs::JournalArchive).isEmpty());
    EXPECT_TRUE(records(ArchiveDefs::PurchaseVatRegister).isEmpty());
    EXPECT_TRUE(records(ArchiveDefs::SupplierSchedule).isEmpty());
    EXPECT_EQ(records(ArchiveDefs::AccountArchive), chartBefore);
}

// The same supplier, number and date as a registered invoice: asked, No first, wherever the lines
// of a credit note naming it stand; another date asks nothing.
TEST_F(PurchasePostings, AnInvoiceRegisteredAlreadyIsAskedAbout)
{
    DocumentHeader header = purchaseHeader(purchaseRows());
    EXPECT_TRUE(ConfirmPurchaseInvoiceNotRegistered(header));
    PurchaseDraft first = invoice("1");
    ASSERT_TRUE(PostPurchaseDocument(first, PurchaseInvoicePositions));
    boxes.answers = {MessageResult::No, MessageResult::Yes};
    EXPECT_FALSE(ConfirmPurchaseInvoiceNotRegistered(header));
    EXPECT_TRUE(ConfirmPurchaseInvoiceNotRegistered(header));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].style, MessageStyle::QuestionNo);
    EXPECT_EQ(boxes.shown[0].title, QString());
    header.documentDate = QStringLiteral("11/03/2011");
    EXPECT_TRUE(ConfirmPurchaseInvoiceNotRegistered(header));
    EXPECT_EQ(boxes.shown.size(), 2u);

    // A credit note naming the invoice, the invoice revised after it: the note's supplier line now
    // stands first under the invoice's number and date, and the invoice is still found.
    PurchaseDraft note = MakePurchaseDraft(purchaseHeader(purchaseRows(), "Società Forlì Forniture", "5"), QStringLiteral("2"),
                                           purchaseRows(), false, CreditedInvoice{"77", "10/03/2011"}, PurchaseDueDates::OneAtSight);
    ASSERT_TRUE(PostPurchaseDocument(note, SupplierCreditNotePositions));
    header.documentDate = QStringLiteral("10/03/2011");
    boxes.answers = {MessageResult::No};
    EXPECT_FALSE(ConfirmPurchaseInvoiceNotRegistered(header));
    const auto loaded = LoadPurchaseDocument(QStringLiteral("1"), RevisedPurchaseInvoicePositions);
    ASSERT_TRUE(loaded);
    PurchaseDraft revised = raisedPurchase(*loaded, PurchaseDueDates::None);
    ASSERT_TRUE(ReplacePurchaseDocument(*loaded, revised, RevisedPurchaseInvoicePositions));
    boxes.shown.clear();
    boxes.answers = {MessageResult::No};
    EXPECT_FALSE(ConfirmPurchaseInvoiceNotRegistered(header));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

} // namespace
