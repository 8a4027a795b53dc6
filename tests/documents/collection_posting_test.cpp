// Collections and payments posted on the journal posting engine: the lines of each kind of row,
// the open items a row settles, the chosen items another copy changed meanwhile, and the residual
// an on-account amount leaves.
#include "CollectionFixture.h"

#include "documents/CollectionCheck.h"

#include <functional>

namespace {

// The journal's lines as "account debit credit description | reference | member 12".
QStringList journalLines()
{
    QStringList lines;
    for (const QString& record : DocumentFixture::records(ArchiveDefs::JournalArchive)) {
        const QStringList m = record.split(QStringLiteral(" | "));
        // Amounts are reformatted to two decimals so that the comparison does not hang on how the
        // archive dump prints a double. The last three texts go in through one call to arg, which
        // substitutes them in a single pass, so a percent sign in a description is not taken for a
        // place marker.
        lines << QStringLiteral("%1 %2 %3 %4 | %5 | %6")
                     .arg(m[5])
                     .arg(m[6].toDouble(), 0, 'f', 2)
                     .arg(m[7].toDouble(), 0, 'f', 2)
                     .arg(m[9], m[10], m[12]);
    }
    return lines;
}

// Each item of a schedule as "key amount due settled".
QStringList items(ScheduleKind kind)
{
    QStringList shown;
    for (const QString& record : StoredScheduleItems(kind)) {
        const QStringList m = record.split(QStringLiteral(" | "));
        // An item still open has an empty settlement date, so its text ends in a space. The
        // expected lists in the tests below depend on that trailing space.
        shown << QStringLiteral("%1 %2 %3 %4").arg(m[0]).arg(m[4].toDouble(), 0, 'f', 2).arg(m[5], m[6]);
    }
    return shown;
}

class CollectionPosting : public CollectionFixture {};

TEST_F(CollectionPosting, EachRowPostsItsLinesAndEveryEntryBalances)
{
    // The amount is the header's, the sum of the row amounts without discounts; the lines are
    // expected in the exact order in which they are posted.
    struct Case {
        const char* name;
        bool payment;
        double amount;
        std::vector<CollectionRow> rows;
        QStringList lines;
    };
    // The cash line comes first, then one line per row, then a pair of lines per discount. In the
    // first case the debits are 198 + 2 + 3 = 203 and the credits 98 + 100 + 2 + 3 = 203. A
    // negative discount swaps the sides of its pair, and a payment swaps the sides of every line
    // and uses 00015 in place of 00020. A reference is the account, the date and a number padded
    // to six digits, so a row naming no invoice gives 00100, no date and 000000.
    const std::vector<Case> cases{
        {"a discount and a surplus",
         false,
         198,
         {row("12", "15/03/2011", "30/04/2011", 98, 2), row("15", "20/03/2011", "30/04/2011", 100, -3)},
         {"00030 198.00 0.00 Incasso fattura | 0003020110410000007 | 20110410000007",
          "00100 0.00 98.00 Incasso fattura | 0010020110315000012 | 20110410000007",
          "00100 0.00 100.00 Incasso fattura | 0010020110320000015 | 20110410000007",
          "00100 0.00 2.00 Incasso fattura (abbuono) | 0010020110315000012 | 20110410000007",
          "00020 2.00 0.00 Incasso fattura | 0002020110410000007 | 20110410000007",
          "00100 3.00 0.00 Incasso fattura (abbuono) | 0010020110320000015 | 20110410000007",
          "00020 0.00 3.00 Incasso fattura | 0002020110410000007 | 20110410000007"}},
        {"a payment with a discount",
         true,
         98,
         {row("123", "01/03/2011", "31/03/2011", 98, 2)},
         {"00030 0.00 98.00 Pagamento fattura | 0003020110410000007 | 2011041099999",
          "00200 98.00 0.00 Pagamento fattura | 0020020110301000123 | 2011041099999",
          "00200 2.00 0.00 Pagamento fattura (abbuono) | 0020020110301000123 | 2011041099999",
          "00015 0.00 2.00 Pagamento fattura | 0001520110410000007 | 2011041099999"}},
        {"a payment with a surcharge",
         true,
         250,
         {row("4567", "05/03/2011", "05/04/2011", 250, -3)},
         {"00030 0.00 250.00 Pagamento fattura | 0003020110410000007 | 2011041099999",
          "00200 250.00 0.00 Pagamento fattura | 0020020110305004567 | 2011041099999",
          "00200 0.00 3.00 Pagamento fattura (abbuono) | 0020020110305004567 | 2011041099999",
          "00015 3.00 0.00 Pagamento fattura | 0001520110410000007 | 2011041099999"}},
        {"a negative row on the other side, a row naming no invoice",
         false,
         80,
         {row("12", "15/03/2011", "30/04/2011", 100), row("3", "10/01/2011", "10/01/2011", -50), row("", "", "", 30)},
         {"00030 80.00 0.00 Incasso fattura | 0003020110410000007 | 20110410000007",
          "00100 0.00 100.00 Incasso fattura | 0010020110315000012 | 20110410000007",
          "00100 50.00 0.00 Incasso fattura | 0010020110110000003 | 20110410000007",
          "00100 0.00 30.00 Incasso fattura | 00100000000 | 20110410000007"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own books: the expected lines are the whole journal, and all of them
        // carry document number 7, so lines or counters left by an earlier case would break the
        // comparison.
        const Books fresh;
        putBooks();
        CollectionRows rows;
        // The case's rows fill the front of the fixed set of rows. The rest stay as constructed,
        // and the count of typed rows below shows that they post nothing.
        std::copy(c.rows.begin(), c.rows.end(), rows.begin());
        const CollectionHeader h =
            c.payment ? header(euros(c.amount), "Fornitori Riuniti Srl", "Pagamento fattura") : header(euros(c.amount));
        // The input must pass the window's own check first, which includes the header amount
        // agreeing with the rows: in the last case 100 - 50 + 30 = 80.
        ASSERT_FALSE(CheckCollection({}, h, rows));
        const auto posted = PostCollection(c.payment ? SupplierPayment() : CustomerCollection(), h, rows,
                                           c.payment ? SupplierPaymentPositions : CustomerCollectionPositions);
        ASSERT_TRUE(posted.posted);
        EXPECT_EQ(journalLines(), c.lines);
        // One typed row per row with an amount: invoice, its date, amount and discount as shown.
        EXPECT_EQ(DocumentFixture::records(ArchiveDefs::EntryRowArchive).size(), c.rows.size());
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(CollectionPosting, RowsMatchItemsByNumberAsANumberInvoiceDateAndDueDate)
{
    // Invoice 12 is found in the customer reference 100012, so its leading 1 takes no part in the
    // match, while the supplier reference 000123 is matched by 123. Both sides are compared as
    // numbers, which is why 012 and 000123 match too.
    const ScheduleItem customerItem = item("00000001", "100012", "20110315", "00100", 610, "20110430");
    const ScheduleItem supplierItem = item("00000001", "000123", "20110301", "00200", 100, "20110331");
    const struct {
        CollectionRow row;
        bool customer, supplier;
    } cases[] = {
        {row("12", "15/03/2011", "30/04/2011", 1), true, false},
        {row("012", "15/03/2011", "30/04/2011", 1), true, false},
        {row("13", "15/03/2011", "30/04/2011", 1), false, false},
        {row("12", "16/03/2011", "30/04/2011", 1), false, false},
        {row("12", "15/03/2011", "31/05/2011", 1), false, false},
        {row("123", "01/03/2011", "31/03/2011", 1), false, true},
        {row("000123", "01/03/2011", "31/03/2011", 1), false, true},
        {row("", "", "", 1), false, false},
    };
    // Every row carries an amount of 1 against items of 610 and 100, so a match cannot depend on
    // the amount. Each row is tried against both items, and a row with no invoice matches neither.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.invoiceNumber.toStdString() + " " + c.row.invoiceDate.toStdString() + " " + c.row.dueDate.toStdString());
        EXPECT_EQ(RowMatchesItem(CustomerCollection(), c.row, customerItem), c.customer);
        EXPECT_EQ(RowMatchesItem(SupplierPayment(), c.row, supplierItem), c.supplier);
    }
}

TEST_F(CollectionPosting, ACollectionSettlesEveryOpenItemOfThePartyThatARowNames)
{
    CollectionRows rows;
    rows[0] = row("12", "15/03/2011", "30/04/2011", 610, 0, "00000001");
    rows[1] = row("15", "20/03/2011", "30/04/2011", 90, 10, "00000003");
    // Typed by hand, for less than the item: the row settles it all the same.
    rows[2] = row("12", "15/03/2011", "31/05/2011", 300);
    // Rossi's invoice is not this customer's: nothing of it is settled.
    rows[3] = row("20", "25/03/2011", "30/04/2011", 100);
    // The header amount is 610 + 90 + 300 + 100 = 1100. The third and fourth rows carry no chosen
    // item, so what they settle is found from the invoice number and the two dates.
    const auto posted = PostCollection(CustomerCollection(), header(euros(1100)), rows, CustomerCollectionPositions);
    ASSERT_TRUE(posted.posted);
    // Item 2 is closed at its full 610 although only 300 was collected: a plain collection leaves
    // no residual and does not touch the stored amount. Item 5 stays open even though the fourth
    // row names its invoice, because the item belongs to another customer.
    EXPECT_EQ(items(ScheduleKind::CustomerRemittance),
              (QStringList{"00000001 610.00 20110430 20110410", "00000002 610.00 20110531 20110410",
                           "00000003 100.00 20110430 20110410", "00000004 -50.00 20110110 ", "00000005 500.00 20110430 "}));
    // The pair is debit, then credit. The customer is credited with the money and the discount,
    // 1100 + 10 = 1110, while cash takes 1100 and the discount account 10. The row for another
    // customer's invoice still counts in these balances; it only settles nothing.
    EXPECT_EQ(DocumentFixture::progressives("00100"), std::pair(Money(), euros(1110)));
    EXPECT_EQ(DocumentFixture::progressives("00030"), std::pair(euros(1100), Money()));
    EXPECT_EQ(DocumentFixture::progressives("00020"), std::pair(euros(10), Money()));
}

// Two supplier invoices of one number and date, due the same day (the second registered with
// "Procedere ugualmente"): a row chosen from the list settles the one it chose; a typed row naming
// both is refused, nothing written, to be chosen from the list.
TEST_F(CollectionPosting, ARowSettlesTheDueDateItChoseAndATypedOneNamingSeveralIsRefused)
{
    const ScheduleItem chosen = supplierItems()[0];
    const struct {
        const char* name;
        bool chosen;
        bool posted;
        QStringList items;
        QStringList said;
    } cases[] = {
        {"chosen from the list", true, true,
         {"00000001 100.00 20110331 20110410", "00000002 250.00 20110405 ", "00000003 80.00 20110406 ", "00000004 40.00 20110331 "},
         {}},
        {"typed", false, false,
         {"00000001 100.00 20110331 ", "00000002 250.00 20110405 ", "00000003 80.00 20110406 ", "00000004 40.00 20110331 "},
         {"Per la fattura n. 123 del 01/03/2011 risultano più scadenze aperte al 31/03/2011: scegliere dall'elenco delle scadenze "
          "quella da saldare. Nulla è stato registrato."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Books fresh;
        putBooks();
        // This item has the same number, invoice date, account and due date as item 1 and differs
        // only in its key and amount. Nothing a typed row holds can tell the two apart, and the
        // row's amount of 100 is not used to decide, although only one of them is for 100.
        PutScheduleItem(ScheduleKind::Supplier, item("00000004", "000123", "20110301", "00200", 40, "20110331"));
        CollectionRows rows;
        rows[0] = row("123", "01/03/2011", "31/03/2011", 100);
        // The chosen item is the only difference between the two cases. With it the posting
        // settles that item and leaves its twin, item 4, open.
        if (c.chosen)
            rows[0].item = chosen;
        const QStringList before = dumps();
        boxes.shown.clear();
        const auto posted = PostCollection(SupplierPayment(), header(euros(100), "Fornitori Riuniti Srl", "Pagamento fattura"), rows,
                                           SupplierPaymentPositions);
        EXPECT_EQ(posted.posted.has_value(), c.posted);
        EXPECT_EQ(items(ScheduleKind::Supplier), c.items);
        EXPECT_EQ(boxes.texts(), c.said);
        if (!c.posted) {
            EXPECT_EQ(dumps(), before);
        }
    }
}

TEST_F(CollectionPosting, AChosenItemChangedByAnotherCopyRefusesThePostingAndWritesNothing)
{
    const struct {
        const char* name;
        // An empty function stands for deletion, and the test below on whether it holds anything
        // picks between rewriting the record and removing it.
        std::function<void(CustomerRemittanceDueRecord&)> change;  // none: deleted
        const char* what;  // what the other copy did to it, in the message's words
    } cases[] = {
        {"settled", [](CustomerRemittanceDueRecord& r) { r.SettlementDate = QStringLiteral("20110405"); }, "saldata"},
        {"deleted", {}, "eliminata"},
        {"amount changed", [](CustomerRemittanceDueRecord& r) { r.Amount = 600; }, "modificata"},
        {"due date moved", [](CustomerRemittanceDueRecord& r) { r.DueDate = QStringLiteral("20110515"); }, "modificata"},
        {"its invoice renumbered", [](CustomerRemittanceDueRecord& r) { r.DocumentReference = QStringLiteral("100013"); }, "modificata"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Books fresh;
        putBooks();
        OpenCustomerRemittanceSchedule();
        auto& slot = CustomerRemittanceSchedule;
        QString indexKey, key;
        // The read by index 0 also returns the record's key, which the replace and the delete
        // below take to find the record.
        ASSERT_EQ(VmxGet(slot.Handle, 0, ReadMode::Equal, QStringLiteral("00000001"), indexKey, key, slot.Read), 0);
        // The whole record is copied before the change, so the replace alters one field and keeps
        // the others as they were read.
        slot.Write = slot.Read;
        if (c.change) {
            c.change(slot.Write);
            ASSERT_EQ(VmxPut(slot.Handle, key, slot.Write, WriteMode::Replace), 0);
        } else {
            ASSERT_EQ(VmxDelete(slot.Handle, key), 0);
        }
        CloseCustomerRemittanceSchedule();
        // Taken after the other copy's change, so equality further down means that the posting
        // added nothing to it and did not undo it.
        const QStringList before = dumps();
        boxes.shown.clear();
        CollectionRows rows;
        // The changed item is put in the second row on purpose of order: the first row names an
        // item that is still good, and the refusal must leave that one unsettled too.
        rows[0] = row("15", "20/03/2011", "30/04/2011", 100, 0, "00000003");
        rows[1] = row("12", "15/03/2011", "30/04/2011", 610, 0, "00000001");
        const auto posted = PostCollection(CustomerCollection(), header(euros(710)), rows, CustomerCollectionPositions);
        EXPECT_FALSE(posted.posted);
        // The flag is separate from the missing result, so that a caller can tell a stale list of
        // items from other failures.
        EXPECT_TRUE(posted.itemsChanged);
        EXPECT_EQ(dumps(), before);
        // This must stop the test when it fails, because the next lines index the first box.
        ASSERT_EQ(boxes.shown.size(), 1u);
        // The message names the invoice as it was when chosen: even where the other copy
        // renumbered it to 13, the text says 12.
        EXPECT_EQ(boxes.shown[0].text,
                  QStringLiteral("La scadenza della fattura n. 12 del 15/03/2011 è stata %1 da un'altra postazione dopo che è stata "
                                 "scelta: nulla è stato registrato. L'elenco delle scadenze è stato aggiornato.")
                      .arg(QLatin1String(c.what)));
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Errore"));
    }
}

TEST_F(CollectionPosting, AnOnAccountAmountLeavesTheItemItsResidualUnderItsNewDueDate)
{
    OnAccountAmount amount{header(euros(300)), QStringLiteral("300,00"), QStringLiteral("12"), QStringLiteral("15/03/2011")};
    const ChosenItem chosen{customerItem("00000001"), QStringLiteral("12"), QStringLiteral("15/03/2011")};
    // The caller works out the residual, 610 - 300 = 310, and passes it in together with the new
    // due date.
    const auto posted =
        PostOnAccount(CustomerCollection(), amount, chosen, euros(310), QStringLiteral("15/05/2011"), OnAccountCollectionPositions);
    ASSERT_TRUE(posted.posted);
    EXPECT_EQ(journalLines(), (QStringList{"00030 300.00 0.00 Incasso fattura | 0003020110410000007 | 20110410000007",
                                           "00100 0.00 300.00 Incasso fattura | 0010020110315000012 | 20110410000007"}));
    // The item keeps its key and stays open, with the residual as its amount and the new due date.
    // No second item is made for the rest.
    EXPECT_EQ(items(ScheduleKind::CustomerRemittance).first(), QStringLiteral("00000001 310.00 20110515 "));
    // The record also holds the account and due date joined in one field, 00100 and 20110515,
    // which has to move with the due date or it would disagree with it.
    EXPECT_TRUE(StoredScheduleItems(ScheduleKind::CustomerRemittance).first().contains(QStringLiteral("0010020110515")));
    EXPECT_EQ(DocumentFixture::records(ArchiveDefs::EntryRowArchive),
              QStringList{QStringLiteral(" 1 | 1 | 12 | 15/03/2011 | 300,00 | ")});

    // The same item, since changed: refused, nothing written.
    const QStringList before = dumps();
    // The choice still describes the item as first read, 610 due on 30/04/2011, while the archive
    // now holds 310 due on 15/05/2011. Reusing it is what makes this second posting stale.
    EXPECT_TRUE(PostOnAccount(CustomerCollection(), amount, chosen, euros(10), QStringLiteral("15/06/2011"), OnAccountCollectionPositions)
                    .itemsChanged);
    EXPECT_EQ(dumps(), before);
}

TEST_F(CollectionPosting, TheChecksRefuseInTheirOrder)
{
    const CollectionChecks collection{QStringLiteral("NON E' STATO INSERITO IL CLIENTE"),
                                      QStringLiteral("NON E' STATO INSERITO L'IMPORTO INCASSATO"), true, false};
    CollectionRows rows;
    rows[0] = row("12", "15/03/2011", "30/04/2011", 100);
    CollectionRows discountOnly = rows;
    // A discount with no amount beside it. The other row still adds up to the header's 100, so the
    // totals agree and only this row can be refused; the fault gives its index, 2, counted from
    // zero.
    discountOnly[2] = row("", "", "", 0, -2);
    const struct {
        const char* name;
        CollectionHeader header;
        // Held by reference, so both sets of rows must outlive the table of cases.
        const CollectionRows& rows;
        QString message, title;
        CollectionFault fault;
    } cases[] = {
        {"party", header(euros(100), ""), rows, collection.partyMissing, "Errore", {CollectionField::Party}},
        {"amount", header(Money()), rows, collection.amountMissing, "Errore", {}},
        {"discount without amount", header(euros(100)), discountOnly, "E' STATO INSERITO UN ABBUONO MA NON L'IMPORTO", "Errore",
         {CollectionField::RowAmount, 2}},
        {"amount not the rows", header(euros(110)), rows, "10,00", "SBILANCIO", {}},
        {"rows above the amount", header(euros(90.5)), rows, "9,50", "SBILANCIO", {}},
    };
    // An empty fault names no field. The imbalance is shown without a sign: 110 against rows of
    // 100 gives 10,00, and 90.50 against 100 gives 9,50.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        EXPECT_EQ(CheckCollection(collection, c.header, c.rows), c.fault);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.message);
        EXPECT_EQ(boxes.shown[0].title, c.title);
        EXPECT_EQ(boxes.shown[0].style, 48);
    }
    // Party, amount and rows are all in order here, which leaves the counter-account as the only
    // thing to refuse.
    CollectionHeader noCounter = header(euros(100));
    noCounter.counterAccount.clear();
    boxes.shown.clear();
    EXPECT_EQ(CheckCollection(collection, noCounter, rows), CollectionFault{CollectionField::CounterAccount});
    EXPECT_EQ(boxes.shown.at(0).text, QStringLiteral("NON E' STATA INSERITA LA CONTROPARTITA"));

    // On account: a collection asks for the item before the amount and the residual before the
    // counter-account; a payment the other way round. A due date below 0 (a credit note's) takes
    // no amount on account, whatever the residual, as soon as it is found chosen: one above 0 would
    // turn it into an amount owed the other way.
    CollectionHeader bare = header(Money());
    bare.counterAccount.clear();
    // No value stands for no item chosen, which is different from an item whose amount is zero.
    const std::optional<double> none, invoice = 100, creditNote = -122;
    for (const bool payment : {false, true}) {
        CollectionChecks checks = collection;
        checks.paymentOrder = payment;
        checks.amountKeepsFocus = false;
        QStringList said;
        // Each call adds exactly one text, the first box shown or an empty string when nothing was
        // refused, so the position in the list identifies the call.
        const auto check = [&](const CollectionHeader& h, std::optional<double> chosen, double residual) {
            boxes.shown.clear();
            CheckOnAccount(checks, h, chosen ? std::optional(euros(*chosen)) : std::nullopt, euros(residual));
            said << (boxes.shown.empty() ? QString() : boxes.shown[0].text);
        };
        // With everything missing, the first message shows which check leads: the item for a
        // collection, the amount for a payment. The calls after it supply one thing at a time to
        // bring out the next check.
        check(bare, none, 0);
        CollectionHeader withAmount = bare;
        withAmount.amount = euros(10);
        check(withAmount, none, 0);
        check(withAmount, invoice, 0);
        check(withAmount, invoice, 5);
        CollectionHeader whole = withAmount;
        whole.counterAccount = QStringLiteral("Cassa");
        // Amount, item, residual and counter-account are all present, so neither order has
        // anything to refuse and an empty text is expected.
        check(whole, invoice, 5);
        // A collection refuses the negative item at once, before it looks at the missing amount. A
        // payment asks for the amount first, so the sign of the item is not reached here.
        check(bare, creditNote, 0);
        // The three residuals are -122 - 10 = -132, then 122 - 10 = 112 with the sign turned, then
        // -5, which follows from neither. All else is filled in, so the refusal can only come from
        // the item being below zero.
        check(whole, creditNote, -132);
        check(whole, creditNote, 112);
        check(whole, creditNote, -5);
        const QString negative = QStringLiteral("LA SCADENZA SCELTA E' NEGATIVA: NON SI REGISTRANO ACCONTI");
        EXPECT_EQ(said, payment ? (QStringList{"NON E' STATO INSERITO L'IMPORTO INCASSATO", "NON E' STATA INSERITA LA CONTROPARTITA",
                                               "NON E' STATA INSERITA LA CONTROPARTITA", "NON E' STATA INSERITA LA CONTROPARTITA", "",
                                               "NON E' STATO INSERITO L'IMPORTO INCASSATO", negative, negative, negative})
                                : (QStringList{"NON E' STATA SELEZIONATA LA FATTURA", "NON E' STATA SELEZIONATA LA FATTURA",
                                               "NON ESISTE IMPORTO RESIDUO DA INCASSARE", "NON E' STATA INSERITA LA CONTROPARTITA", "",
                                               negative, negative, negative, negative}));
    }
}

} // namespace
