// The revision of a document part of whose due dates a collection or payment settled: no amount
// owed is lost, none collected is owed again, and a change the settled due dates cannot follow is
// refused with the document as it was. A revision or removal touches only the document's own due
// dates, and says what it leaves for the user to update by hand.
#include "PurchaseFixture.h"

#include "core/dates/DateForms.h"
#include "core/text/SentenceList.h"
#include "documents/CollectionPositions.h"
#include "documents/CollectionPosting.h"
#include "documents/CreditNotePositions.h"
#include "documents/RevisedDueDates.h"
#include "parties/OpenItemLines.h"
#include "parties/StoredScheduleItems.h"

#include <algorithm>
#include <functional>

namespace {

class RevisionDueDates : public PurchaseFixture {
protected:
    // The due date under `key` as a collection, a payment or the change window leaves it: settled
    // on 30/04/2011, or with another amount or due date, still open.
    static void touch(ScheduleKind kind, const char* key, bool settled, double amount = 0, const char* due = nullptr)
    {
        RewriteStoredScheduleItem(kind, QLatin1String(key), [&](ScheduleItem& item) {
            if (settled)
                item.settlementDate = QStringLiteral("20110430");
            if (amount != 0)
                item.amount = amount;
            if (due)
                item.dueDate = QLatin1String(due);
        });
    }
    // The schedule as a bookkeeper reads it: reference, document date, due date, amount and, for
    // a settled due date, its settlement; by due date.
    static QStringList dues(ScheduleKind kind)
    {
        QStringList read;
        for (const QString& record : StoredScheduleItems(kind)) {
            const QStringList m = record.split(QStringLiteral(" | "));
            read << QStringLiteral("%1 %2 due %3 %4%5").arg(m[1], m[2], m[5], m[4], m[6].isEmpty() ? QString() : QStringLiteral(" settled"));
        }
        std::sort(read.begin(), read.end(), [](const QString& a, const QString& b) { return a.mid(20) < b.mid(20); });
        return read;
    }

    static DocumentRows rowsOf(double services, double vat)
    {
        DocumentRows rows = threeRows();
        rows[2] = {QStringLiteral("Prestazioni di servizi"), euros(services), QStringLiteral("01"), euros(vat)};
        return rows;
    }
    // One row, exempt from VAT, worth `total`.
    static DocumentRows worth(double total)
    {
        DocumentRows rows;
        rows[0] = {QStringLiteral("Vendita merci"), euros(total), QStringLiteral("05"), Money()};
        return rows;
    }
    static DocumentDraft salesDraft(const DocumentRows& rows, const char* number = "12", const char* date = "15/03/2011")
    {
        DocumentHeader h = header(rows, "Società Forlì", number);
        h.documentDate = QLatin1String(date);
        return MakeDocumentDraft(SalesInvoiceKind, h, rows);
    }

    // A purchase document of the supplier's number 77 of 10/03/2011 posted under `protocol`: an
    // invoice of `rows` (2.014,00 by default), or a credit note of 122,00 crediting its invoice 70.
    // Its entry.
    static QString postPurchase(const char* protocol, const DocumentRows& rows = purchaseRows(), bool creditNote = false)
    {
        DocumentRows posted = rows;
        if (creditNote) {
            posted = {};
            posted[0] = {QStringLiteral("Acquisto merci"), euros(100), QStringLiteral("01"), euros(22)};
        }
        PurchaseDraft draft = MakePurchaseDraft(purchaseHeader(posted), QLatin1String(protocol), posted, false,
                                                creditNote ? std::optional(CreditedInvoice{"70", "01/03/2011"}) : std::nullopt,
                                                creditNote ? PurchaseDueDates::OneAtSight : PurchaseDueDates::FromTerms);
        const auto entry = PostPurchaseDocument(draft, creditNote ? SupplierCreditNotePositions : PurchaseInvoicePositions);
        EXPECT_TRUE(entry);
        return entry ? entry->entryNumber : QString();
    }
    static std::optional<LoadedPurchase> loadPurchase(const QString& entry, bool creditNote = false)
    {
        return LoadPurchaseDocument(entry, creditNote ? RevisedSupplierCreditNotePositions : RevisedPurchaseInvoicePositions);
    }
    // Purchase rows raised by 110,00 to 2.124,00.
    static DocumentRows raisedRows()
    {
        DocumentRows rows = purchaseRows();
        rows[2] = {QStringLiteral("Spese telefoniche"), euros(600), QStringLiteral("02"), euros(60)};
        return rows;
    }
    // The invoice of `entry` revised: another total, or supplier, with its box ticked or not.
    static bool revisePurchase(const QString& entry, const DocumentRows& rows, bool fromTerms = true,
                               const char* supplier = "Società Forlì Forniture")
    {
        const auto loaded = loadPurchase(entry);
        EXPECT_TRUE(loaded);
        if (!loaded)
            return false;
        DocumentHeader h = loaded->header;
        h.partyName = QString::fromUtf8(supplier);
        h.total = DocumentTotal(rows);
        PurchaseDraft corrected = MakePurchaseDraft(h, loaded->protocol, rows, false, std::nullopt,
                                                    fromTerms ? PurchaseDueDates::FromTerms : PurchaseDueDates::None);
        return ReplacePurchaseDocument(*loaded, corrected, RevisedPurchaseInvoicePositions).has_value();
    }
    static bool removePurchase(const QString& entry, bool creditNote = false)
    {
        const auto loaded = loadPurchase(entry, creditNote);
        EXPECT_TRUE(loaded);
        return loaded && RemovePurchaseDocument(*loaded, creditNote ? RevisedSupplierCreditNotePositions : RevisedPurchaseInvoicePositions);
    }

    // How the first invoice's 30/04 due date was settled: marked settled in the schedule alone (a
    // settlement whose lines the journal no longer names, as one carried from the year before), or
    // by a collection whose lines name it.
    enum class Settled { InTheScheduleAlone, ByACollection };

    // Sales invoice 12 of 15/03/2011 posted, its 30/04 due date settled as `settled` says, then
    // removed: the settled due date stays in the schedule. Then a new invoice 12 of the same date,
    // of the same total; with `collected`, its own 30/04 due date settled too. Its entry.
    static QString salesInvoiceNumberedAsARemovedOne(bool collected, Settled settled = Settled::InTheScheduleAlone)
    {
        const auto first = PostDocument(draft(threeRows()), SalesInvoicePositions);
        EXPECT_TRUE(first);
        if (settled == Settled::ByACollection)
            collectFirst(false);
        else
            touch(ScheduleKind::CustomerRemittance, "00000001", true);
        const auto loaded = LoadDocument(first->entryNumber, SalesInvoiceKind, Positions);
        EXPECT_TRUE(loaded && RemoveDocument(*loaded, Positions));
        const auto second = PostDocument(draft(threeRows()), SalesInvoicePositions);
        EXPECT_TRUE(second);
        if (collected)
            touch(ScheduleKind::CustomerRemittance, "00000003", true);
        return second ? second->entryNumber : QString();
    }
    static bool reviseSales(const QString& entry, const DocumentDraft& corrected, bool fromTerms = true)
    {
        const auto loaded = LoadDocument(entry, SalesInvoiceKind, Positions);
        EXPECT_TRUE(loaded);
        DocumentDraft revised = corrected;
        if (!fromTerms)
            revised.dueDates.reset();
        return loaded && ReplaceDocument(*loaded, revised, Positions).has_value();
    }
    static bool removeSales(const QString& entry)
    {
        const auto loaded = LoadDocument(entry, SalesInvoiceKind, Positions);
        EXPECT_TRUE(loaded);
        return loaded && RemoveDocument(*loaded, Positions);
    }

    // A revision or removal played on fresh books: whether it was done, a schedule as it leaves
    // it, and the texts it showed.
    struct Case {
        const char* name;
        std::function<bool()> act;  // the revision or removal, after what it acts on was posted
        bool done;
        std::function<QStringList()> schedule;
        QStringList expected;
        QStringList said{};
    };
    void play(const Case& c)
    {
        SCOPED_TRACE(c.name);
        const Books run;
        putBooks();
        putPurchaseBooks();
        boxes.shown.clear();
        EXPECT_EQ(c.act(), c.done);
        EXPECT_EQ(c.schedule(), c.expected) << c.schedule().join(u';').toStdString();
        EXPECT_EQ(boxes.texts(), c.said) << boxes.texts().join(u'\n').toStdString();
    }
};

// A sales invoice of 2.050,00 due 1.025,00 on 30/04 and 31/05, revised as each case says, with the
// box ticked (the terms' due dates) or not (the open ones as they stood).
TEST_F(RevisionDueDates, WhatStaysOpenIsWhatTheRevisedInvoiceStillOwes)
{
    const auto settleFirst = [] { touch(ScheduleKind::CustomerRemittance, "00000001", true); };
    const auto onAccount = [] { onAccountOf("00000001", 825, "20110515"); };
    const auto nearlyAllOnAccount = [] { onAccountOf("00000001", 25, "20110515"); };
    const auto allSettledNoTerms = [] {
        touch(ScheduleKind::CustomerRemittance, "00000001", true);
        touch(ScheduleKind::CustomerRemittance, "00000002", true);
        ASSERT_TRUE(PutChartEntry({.code = "00100", .name = "Società Forlì", .level = "c"}));
    };
    const auto movedByHand = [] {
        touch(ScheduleKind::CustomerRemittance, "00000001", true);
        touch(ScheduleKind::CustomerRemittance, "00000002", false, 0, "20110615");
    };
    const QString settled = QStringLiteral("100012 20110315 due 20110430 1025 settled");
    const struct {
        const char* name;
        std::function<void()> collect;
        DocumentDraft corrected;
        bool fromTerms;
        QStringList expected;
    } cases[] = {
        {"nothing changed, as they stood", settleFirst, salesDraft(threeRows()), false,
         {settled, "100012 20110315 due 20110531 1025"}},
        {"nothing changed, from the terms", settleFirst, salesDraft(threeRows()), true,
         {settled, "100012 20110315 due 20110531 1025"}},
        {"total up, as they stood", settleFirst, salesDraft(rowsOf(600, 132)), false, {settled, "100012 20110315 due 20110531 1147"}},
        {"total down, from the terms", settleFirst, salesDraft(rowsOf(400, 88)), true, {settled, "100012 20110315 due 20110531 903"}},
        {"total down to what was settled", settleFirst, salesDraft(worth(1025)), false, {settled}},
        {"number and date corrected", settleFirst, salesDraft(threeRows(), "13", "20/03/2011"), false,
         {"100013 20110320 due 20110430 1025 settled", "100013 20110320 due 20110531 1025"}},
        {"part collected on account, as it stood", onAccount, salesDraft(threeRows()), false,
         {"100012 20110315 due 20110515 825", "100012 20110315 due 20110531 1025"}},
        {"part collected on account, total up", onAccount, salesDraft(rowsOf(600, 132)), false,
         {"100012 20110315 due 20110515 886", "100012 20110315 due 20110531 1086"}},
        {"nearly all collected on account, total down", nearlyAllOnAccount, salesDraft(worth(1950)), false,
         {"100012 20110315 due 20110515 475", "100012 20110315 due 20110531 475"}},
        {"every due date settled, total up, terms gone", allSettledNoTerms, salesDraft(rowsOf(600, 132)), false,
         {settled, "100012 20110315 due 20110531 1025 settled", "100012 20110315 due 20110531 122"}},
        {"due date moved by hand, as it stood", movedByHand, salesDraft(rowsOf(600, 132)), false,
         {settled, "100012 20110315 due 20110615 1147"}},
        {"due date moved by hand, from the terms", movedByHand, salesDraft(rowsOf(600, 132)), true,
         {settled, "100012 20110315 due 20110531 1147"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Books run;
        putBooks();
        putPurchaseBooks();
        ASSERT_TRUE(PostDocument(draft(threeRows()), SalesInvoicePositions));
        c.collect();
        const auto loaded = LoadDocument(QStringLiteral("1"), SalesInvoiceKind, Positions);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->heldDueDates, HeldDueDates::PartlySettled);
        DocumentDraft corrected = c.corrected;
        if (!c.fromTerms)
            corrected.dueDates.reset();
        boxes.shown.clear();
        ASSERT_TRUE(ReplaceDocument(*loaded, corrected, Positions));
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(dues(ScheduleKind::CustomerRemittance), c.expected);
    }
}

// A credit note and a purchase invoice take the same rule: the settled due date stays, the
// difference of the corrected total is owed.
TEST_F(RevisionDueDates, CreditNotesAndPurchasesKeepTheirSettledDueDates)
{
    ASSERT_TRUE(PostDocument(creditNoteDraft(threeRows()), CustomerCreditNotePositions));
    touch(ScheduleKind::CustomerRemittance, "00000001", true);
    auto note = LoadDocument(QStringLiteral("1"), CustomerCreditNoteKind, RevisedCustomerCreditNotePositions);
    ASSERT_TRUE(note && note->heldDueDates == HeldDueDates::PartlySettled);
    ASSERT_TRUE(ReplaceDocument(*note, creditNoteDraft(rowsOf(600, 132)), RevisedCustomerCreditNotePositions));
    EXPECT_EQ(dues(ScheduleKind::CustomerRemittance),
              (QStringList{"100012 20110315 due 20110315 -122", "100012 20110315 due 20110315 -2050 settled"}));

    PurchaseDraft first = invoice("1");
    ASSERT_TRUE(PostPurchaseDocument(first, PurchaseInvoicePositions));
    touch(ScheduleKind::Supplier, "00000001", true);
    const auto loaded = LoadPurchaseDocument(QStringLiteral("9"), RevisedPurchaseInvoicePositions);
    ASSERT_TRUE(loaded && loaded->heldDueDates == HeldDueDates::PartlySettled);
    PurchaseDraft corrected = raisedPurchase(*loaded, PurchaseDueDates::None);
    ASSERT_TRUE(ReplacePurchaseDocument(*loaded, corrected, RevisedPurchaseInvoicePositions));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(dues(ScheduleKind::Supplier),
              (QStringList{"000077 20110310 due 20110430 1007 settled", "000077 20110310 due 20110531 1117"}));
}

// Another party, or a total below what was settled, cannot be followed by the settled due dates:
// refused with the reason, every archive as it was.
TEST_F(RevisionDueDates, AChangeTheSettledDueDatesCannotFollowIsRefused)
{
    ASSERT_TRUE(PostDocument(draft(threeRows()), SalesInvoicePositions));
    ASSERT_TRUE(PostDocument(creditNoteDraft(threeRows(), "Società Forlì", "13"), CustomerCreditNotePositions));
    PurchaseDraft purchase = invoice("1");
    ASSERT_TRUE(PostPurchaseDocument(purchase, PurchaseInvoicePositions));
    touch(ScheduleKind::CustomerRemittance, "00000001", true);
    touch(ScheduleKind::CustomerRemittance, "00000003", true);
    touch(ScheduleKind::Supplier, "00000002", true);
    const auto sales = LoadDocument(QStringLiteral("1"), SalesInvoiceKind, Positions);
    const auto note = LoadDocument(QStringLiteral("5"), CustomerCreditNoteKind, RevisedCustomerCreditNotePositions);
    const auto bought = LoadPurchaseDocument(QStringLiteral("9"), RevisedPurchaseInvoicePositions);
    ASSERT_TRUE(sales && note && bought);
    const DocumentRows below = worth(1000);
    DocumentHeader otherSupplier = bought->header;
    otherSupplier.partyName = QStringLiteral("Verdi Snc");
    const QString customerChanged = QStringLiteral(
        "Alcune scadenze del documento risultano già saldate: il cliente non può essere cambiato. Il documento resta com'era.");
    const struct {
        const char* name;
        std::function<bool()> revise;
        QString said;
    } cases[] = {
        {"another customer", [&] { return ReplaceDocument(*sales, draft(threeRows(), "Rossi Spa"), Positions).has_value(); },
         customerChanged},
        {"another customer, no due dates asked",
         [&] {
             DocumentDraft corrected = draft(threeRows(), "Bianchi Srl");
             corrected.dueDates.reset();
             return ReplaceDocument(*sales, corrected, Positions).has_value();
         },
         customerChanged},
        {"an invoice below what was settled", [&] { return ReplaceDocument(*sales, salesDraft(below), Positions).has_value(); },
         QStringLiteral("Il totale del documento non può essere inferiore a quanto già saldato sulle sue scadenze (1.025,00). Il "
                        "documento resta com'era.")},
        {"a credit note below what was settled",
         [&] {
             return ReplaceDocument(*note, creditNoteDraft(below, "Società Forlì", "13"), RevisedCustomerCreditNotePositions).has_value();
         },
         QStringLiteral("Il totale del documento non può essere inferiore a quanto già saldato sulle sue scadenze (2.050,00). Il "
                        "documento resta com'era.")},
        {"another supplier",
         [&] {
             PurchaseDraft corrected = MakePurchaseDraft(otherSupplier, bought->protocol, purchaseRows(), false, std::nullopt,
                                                         PurchaseDueDates::FromTerms);
             return ReplacePurchaseDocument(*bought, corrected, RevisedPurchaseInvoicePositions).has_value();
         },
         QStringLiteral("Alcune scadenze del documento risultano già saldate: il fornitore non può essere cambiato. Il documento "
                        "resta com'era.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = dumps() + purchaseDumps();
        boxes.shown.clear();
        EXPECT_FALSE(c.revise());
        EXPECT_EQ(dumps() + purchaseDumps(), before);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.said);
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Errore"));
    }
}

// Documents of one party under one number and date: a revision or removal touches only its own
// due dates, those of the other sign (an invoice's and a credit note's) told apart by their sign;
// due dates that are not its own alone (another invoice of that number and date, one removed that
// left a due date collected) stay as they are and the user is told which to update by hand, unless
// its open due dates alone make up its total and no other entry names its open item; the refusals
// for settled due dates count only its own, and another party is refused when whose the settled
// due dates are cannot be told. Due dates that nothing settled and nothing else in the books claims
// are its own when they make up its total; above it (raised by hand, or left by a removed copy)
// a removal deletes them, a revision from the terms gives what the terms give, and any other
// revision leaves them and says so.
TEST_F(RevisionDueDates, ARevisionOrRemovalTouchesOnlyItsOwnDueDates)
{
    const auto sf = [] { return dues(ScheduleKind::Supplier); };
    const auto sd = [] { return dues(ScheduleKind::CustomerRemittance); };
    DocumentRows lowered;
    lowered[0] = {QStringLiteral("Acquisto merci"), euros(100), QStringLiteral("05"), Money()};
    DocumentRows ninetyThreeAbovePaid;
    ninetyThreeAbovePaid[0] = {QStringLiteral("Acquisto merci"), euros(1100), QStringLiteral("05"), Money()};
    DocumentRows belowPaid;
    belowPaid[0] = {QStringLiteral("Acquisto merci"), euros(1000), QStringLiteral("05"), Money()};
    DocumentRows second;
    second[0] = {QStringLiteral("Spese telefoniche"), euros(100), QStringLiteral("02"), euros(10)};
    const QString note = QStringLiteral("000077 20110310 due 20110310 -122");
    const QString paid = QStringLiteral("000077 20110310 due 20110430 1007 settled");
    const QStringList twoInvoices{"000077 20110310 due 20110430 1007", "000077 20110310 due 20110430 55",
                                  "000077 20110310 due 20110531 1007", "000077 20110310 due 20110531 55"};
    const QString collected = QStringLiteral("100012 20110315 due 20110430 1025 settled");
    const QString anotherInvoice = QStringLiteral(
        "il fornitore ha un altro documento con lo stesso numero e la stessa data e lo scadenzario non distingue quelle di questo "
        "documento");
    const QString moreThanOwed = QStringLiteral(
        "vi risultano scadenze per %1, più del totale del documento (%2), forse rimaste da un documento eliminato o inserite a mano");
    const QString revisedLeft = QStringLiteral("Il documento è stato registrato, ma le scadenze %1 sono rimaste come erano: ");
    const QString updateByHand = QStringLiteral(
        ". Eliminare in Scadenzari, Variazione, quelle ancora aperte di questo documento e inserire in Scadenzari, Registrazione, "
        "quelle nuove (ora %1).");
    const QString lessSettled = QStringLiteral("n. 12 del 15/03/2011, totale 2.172,00 meno quanto già saldato di esso");
    const QString byTheTerms = QStringLiteral("Le scadenze del documento %1 secondo le condizioni di pagamento sono: %2.");
    const QString copyRemoved = QStringLiteral("Il documento è stato eliminato, ma le scadenze n. 77 del 10/03/2011 sono rimaste come erano: ")
                              + anotherInvoice
                              + QStringLiteral(". Eliminare in Scadenzari, Variazione, quelle ancora aperte di questo documento (il documento "
                                               "era di %1).");
    // Open due dates not what the document owed, replaced by what it owes: told.
    const QString replaced = QStringLiteral("Il documento è stato registrato. Le scadenze aperte del documento %1 erano per %2, %3, "
                                            "mentre del documento restava da saldare %4: ora le scadenze aperte del documento %1 sono per "
                                            "%5.");
    const QString maybeRemoved = QStringLiteral("forse rimaste da un documento eliminato o cambiate a mano");
    const QString partyRefused = QStringLiteral(
        " e lo scadenzario non distingue le scadenze di questo documento: il fornitore non può essere cambiato. Il documento resta "
        "com'era.");
    // The invoice and the credit note posted, the invoice's 30/04 paid, the invoice lowered to `rows`.
    const auto paidThenLowered = [](const DocumentRows& rows) {
        const QString e = postPurchase("1");
        postPurchase("2", {}, true);
        touch(ScheduleKind::Supplier, "00000001", true);
        return revisePurchase(e, rows, false);
    };
    // Two invoices 77 of 10/03, `then` done, the first given another supplier.
    const auto twoInvoicesFirstToVerdi = [second](const std::function<void()>& then) {
        const QString e = postPurchase("1");
        postPurchase("2", second);
        then();
        return revisePurchase(e, purchaseRows(), false, "Verdi Snc");
    };
    const Case cases[] = {
        {"an invoice revised, a credit note of its number and date open",
         [] { const QString e = postPurchase("1"); postPurchase("2", {}, true); return revisePurchase(e, raisedRows()); },
         true, sf, {note, "000077 20110310 due 20110430 1062", "000077 20110310 due 20110531 1062"}},
        {"the credit note removed, the invoice's due dates open",
         [] { postPurchase("1"); return removePurchase(postPurchase("2", {}, true), true); },
         true, sf, {"000077 20110310 due 20110430 1007", "000077 20110310 due 20110531 1007"}},
        {"the invoice given another supplier, the credit note open",
         [] { const QString e = postPurchase("1"); postPurchase("2", {}, true); return revisePurchase(e, purchaseRows(), true, "Verdi Snc"); },
         true, sf, {note}},
        {"the invoice lowered below the credit note",
         [&] { const QString e = postPurchase("1"); postPurchase("2", {}, true); return revisePurchase(e, lowered); },
         true, sf, {note, "000077 20110310 due 20110430 50", "000077 20110310 due 20110531 50"}},
        {"the invoice lowered, its 30/04 paid, the credit note open", [&] { return paidThenLowered(ninetyThreeAbovePaid); }, true, sf,
         {note, paid, "000077 20110310 due 20110531 93"}},
        {"the invoice lowered below what was paid on it", [&] { return paidThenLowered(belowPaid); }, false, sf,
         {note, paid, "000077 20110310 due 20110531 1007"}, {TotalBelowSettledText(euros(1007))}},
        {"one of two invoices of one number and date revised",
         [&] { const QString e = postPurchase("1"); postPurchase("2", second); return revisePurchase(e, raisedRows()); },
         true, sf, twoInvoices,
         {revisedLeft.arg("n. 77 del 10/03/2011") + anotherInvoice + updateByHand.arg("n. 77 del 10/03/2011, totale 2.124,00"),
          byTheTerms.arg("n. 77 del 10/03/2011", "1.062,00 al 30/04/2011 e 1.062,00 al 31/05/2011")}},
        {"one of two invoices of one number and date removed",
         [&] { postPurchase("1"); return removePurchase(postPurchase("2", second)); },
         true, sf, twoInvoices,
         {copyRemoved.arg("110,00")}},
        // Nothing settled and nothing else naming the number: whether the due dates above the
        // invoice were raised by hand or left by the removed one cannot be told. From the terms
        // they are what the invoice owes; otherwise they stay, and the user is told.
        {"an invoice registered twice, the copy removed, the first raised with its box ticked",
         [] {
             const QString e = postPurchase("1");
             EXPECT_TRUE(removePurchase(postPurchase("2")));
             return revisePurchase(e, raisedRows());
         },
         true, sf, {"000077 20110310 due 20110430 1062", "000077 20110310 due 20110531 1062"},
         {copyRemoved.arg("2.014,00"), replaced.arg("n. 77 del 10/03/2011", "4.028,00", maybeRemoved, "2.014,00", "2.124,00")}},
        {"the same, its box unticked",
         [] {
             const QString e = postPurchase("1");
             EXPECT_TRUE(removePurchase(postPurchase("2")));
             const auto loaded = loadPurchase(e);
             EXPECT_TRUE(loaded && loaded->heldDueDates == HeldDueDates::NotOwnAlone);
             return revisePurchase(e, raisedRows(), false);
         },
         true, sf,
         {"000077 20110310 due 20110430 1007", "000077 20110310 due 20110430 1007", "000077 20110310 due 20110531 1007",
          "000077 20110310 due 20110531 1007"},
         {copyRemoved.arg("2.014,00"), revisedLeft.arg("n. 77 del 10/03/2011") + moreThanOwed.arg("4.028,00", "2.014,00")
                                           + updateByHand.arg("n. 77 del 10/03/2011, totale 2.124,00")}},
        {"one of two invoices of one number and date removed, the other renumbered with its box unticked",
         [&] {
             const QString e = postPurchase("1");
             EXPECT_TRUE(removePurchase(postPurchase("2", second)));
             const auto loaded = loadPurchase(e);
             EXPECT_TRUE(loaded);
             if (!loaded)
                 return false;
             DocumentHeader h = loaded->header;
             h.number = QStringLiteral("78");
             PurchaseDraft corrected = MakePurchaseDraft(h, loaded->protocol, loaded->rows, false, std::nullopt, PurchaseDueDates::None);
             return ReplacePurchaseDocument(*loaded, corrected, RevisedPurchaseInvoicePositions).has_value();
         },
         true, sf, twoInvoices,
         {copyRemoved.arg("110,00"), revisedLeft.arg("n. 77 del 10/03/2011") + moreThanOwed.arg("2.124,00", "2.014,00")
                                         + updateByHand.arg("n. 78 del 10/03/2011, totale 2.014,00")}},
        {"one of two invoices of one number and date, the first's 30/04 paid, given another supplier",
         [&] { return twoInvoicesFirstToVerdi([] { touch(ScheduleKind::Supplier, "00000001", true); }); },
         false, sf,
         {"000077 20110310 due 20110430 1007 settled", "000077 20110310 due 20110430 55", "000077 20110310 due 20110531 1007",
          "000077 20110310 due 20110531 55"},
         {QStringLiteral("Alcune scadenze n. 77 del 10/03/2011 risultano già saldate") + partyRefused}},
        {"one of two invoices of one number and date, a credit note naming them, given another supplier",
         [&] {
             return twoInvoicesFirstToVerdi([] {
                 DocumentRows rows;
                 rows[0] = {QStringLiteral("Acquisto merci"), euros(100), QStringLiteral("01"), euros(22)};
                 PurchaseDraft draft = MakePurchaseDraft(purchaseHeader(rows, "Società Forlì Forniture", "5"), QStringLiteral("3"), rows,
                                                         false, CreditedInvoice{"77", "10/03/2011"}, PurchaseDueDates::OneAtSight);
                 ASSERT_TRUE(PostPurchaseDocument(draft, SupplierCreditNotePositions));
             });
         },
         false, sf, QStringList{"000005 20110310 due 20110310 -122"} + twoInvoices,
         {QStringLiteral("Vi sono altre registrazioni riferite al n. 77 del 10/03/2011 (pagamenti o note di credito)")
          + partyRefused}},
        {"a sales invoice numbered as one removed collected, revised with its box ticked",
         [] {
             const QString entry = salesInvoiceNumberedAsARemovedOne(false);
             const auto loaded = LoadDocument(entry, SalesInvoiceKind, Positions);
             EXPECT_TRUE(loaded && loaded->heldDueDates == HeldDueDates::Own);
             return reviseSales(entry, salesDraft(rowsOf(600, 132)));
         },
         true, sd, {collected, "100012 20110315 due 20110430 1086", "100012 20110315 due 20110531 1086"}},
        {"the same renumbered",
         [] { return reviseSales(salesInvoiceNumberedAsARemovedOne(false), salesDraft(threeRows(), "13")); },
         true, sd, {"100013 20110315 due 20110430 1025", collected, "100013 20110315 due 20110531 1025"}},
        {"the same removed", [] { return removeSales(salesInvoiceNumberedAsARemovedOne(false)); }, true, sd, {collected}},
        // The removed invoice's collection names the number and date: whose it is cannot be told.
        {"a sales invoice numbered as one removed whose collection the journal holds, revised with its box ticked",
         [] {
             const QString entry = salesInvoiceNumberedAsARemovedOne(false, Settled::ByACollection);
             const auto loaded = LoadDocument(entry, SalesInvoiceKind, Positions);
             EXPECT_TRUE(loaded && loaded->heldDueDates == HeldDueDates::NotOwnAlone);
             return reviseSales(entry, salesDraft(rowsOf(600, 132)));
         },
         true, sd, {"100012 20110315 due 20110430 1025", collected, "100012 20110315 due 20110531 1025"},
         {revisedLeft.arg("n. 12 del 15/03/2011") + moreThanOwed.arg("3.075,00", "2.050,00") + updateByHand.arg(lessSettled),
          byTheTerms.arg("n. 12 del 15/03/2011",
                         "1.086,00 al 30/04/2011 e 1.086,00 al 31/05/2011, meno quanto già saldato di questo documento")}},
        {"the same removed", [] { return removeSales(salesInvoiceNumberedAsARemovedOne(false, Settled::ByACollection)); }, true, sd,
         {collected}},
        {"a sales invoice numbered as one removed collected, collected too, revised",
         [] { return reviseSales(salesInvoiceNumberedAsARemovedOne(true), salesDraft(rowsOf(600, 132)), false); },
         true, sd, {collected, collected, "100012 20110315 due 20110531 1025"},
         {revisedLeft.arg("n. 12 del 15/03/2011") + moreThanOwed.arg("3.075,00", "2.050,00") + updateByHand.arg(lessSettled)}},
        // Its open due date is its own: the settled ones stay whoever's they are.
        {"the same removed", [] { return removeSales(salesInvoiceNumberedAsARemovedOne(true)); }, true, sd, {collected, collected}},
        // As the copy above: a raise by hand is not told from a due date left by a removed document.
        {"a sales invoice whose due date was raised by hand, nothing settled, revised",
         [] {
             const auto posted = PostDocument(draft(threeRows()), SalesInvoicePositions);
             EXPECT_TRUE(posted);
             touch(ScheduleKind::CustomerRemittance, "00000001", false, 1030);
             const auto loaded = LoadDocument(posted->entryNumber, SalesInvoiceKind, Positions);
             EXPECT_TRUE(loaded && loaded->heldDueDates == HeldDueDates::NotOwnAlone);
             return reviseSales(posted->entryNumber, salesDraft(rowsOf(600, 132)), false);
         },
         true, sd, {"100012 20110315 due 20110430 1030", "100012 20110315 due 20110531 1025"},
         {revisedLeft.arg("n. 12 del 15/03/2011") + moreThanOwed.arg("2.055,00", "2.050,00")
          + updateByHand.arg("n. 12 del 15/03/2011, totale 2.172,00")}},
        {"the same, its box ticked",
         [] {
             const auto posted = PostDocument(draft(threeRows()), SalesInvoicePositions);
             EXPECT_TRUE(posted);
             touch(ScheduleKind::CustomerRemittance, "00000001", false, 1030);
             return posted && reviseSales(posted->entryNumber, salesDraft(rowsOf(600, 132)));
         },
         true, sd, {"100012 20110315 due 20110430 1086", "100012 20110315 due 20110531 1086"},
         {replaced.arg("n. 12 del 15/03/2011", "2.055,00", maybeRemoved, "2.050,00", "2.172,00")}},
        {"the same, revised unchanged with its box unticked",
         [] {
             const auto posted = PostDocument(draft(threeRows()), SalesInvoicePositions);
             EXPECT_TRUE(posted);
             touch(ScheduleKind::CustomerRemittance, "00000001", false, 1030);
             return posted && reviseSales(posted->entryNumber, salesDraft(threeRows()), false);
         },
         true, sd, {"100012 20110315 due 20110430 1030", "100012 20110315 due 20110531 1025"}},
        // Its open due dates above its total, the removed one's collection naming the number:
        // none is told for its own, and the cause gives the total once.
        {"a sales invoice numbered as one removed whose collection the journal holds, its due date raised by hand, removed",
         [] {
             const QString entry = salesInvoiceNumberedAsARemovedOne(false, Settled::ByACollection);
             touch(ScheduleKind::CustomerRemittance, "00000003", false, 1100);
             return removeSales(entry);
         },
         true, sd, {collected, "100012 20110315 due 20110430 1100", "100012 20110315 due 20110531 1025"},
         {QStringLiteral("Il documento è stato eliminato, ma le scadenze n. 12 del 15/03/2011 sono rimaste come erano: vi risultano "
                         "scadenze aperte per 2.125,00, più del totale del documento (2.050,00), forse rimaste da un documento eliminato "
                         "o inserite a mano. Eliminare in Scadenzari, Variazione, quelle ancora aperte di questo documento.")}},
        {"a sales invoice, a due date of its number added by hand, removed",
         [] {
             const auto posted = PostDocument(draft(threeRows()), SalesInvoicePositions);
             EXPECT_TRUE(posted);
             PutScheduleItem(ScheduleKind::CustomerRemittance, {QStringLiteral("00000009"), QStringLiteral("100012"),
                                                                QStringLiteral("20110315"), QStringLiteral("00100"), 300,
                                                                QStringLiteral("20110630"), {}, {}});
             return posted && removeSales(posted->entryNumber);
         },
         true, sd, {}},
    };
    for (const Case& c : cases)
        play(c);
}

// The revision window's box opens ticked only on due dates read and told apart as the document's
// own with none settled, so that a confirmation left as it opens never rewrites what it cannot tell.
TEST(RevisionDueDatesBox, OpensTickedOnlyOnItsOwnDueDatesNoneSettled)
{
    EXPECT_TRUE(DueDatesFromTermsAtFirst(HeldDueDates::Own));
    for (const HeldDueDates held : {HeldDueDates::PartlySettled, HeldDueDates::NotOwnAlone, HeldDueDates::Unread})
        EXPECT_FALSE(DueDatesFromTermsAtFirst(held)) << static_cast<int>(held);
}

// An invoice whose 30/04 due date a collection (or payment) settled, its number or date
// corrected: the collection's lines stay on the old number and date, which the user is told with
// the way to join them; nothing is said when the number and date stay, or nothing was collected
// (another invoice of that number and date names it with its own lines, no collection).
TEST_F(RevisionDueDates, ACollectedInvoiceRenumberedSaysItsCollectionsStayOnTheOldNumber)
{
    const auto told = [](const char* old, const char* corrected, const char* what) {
        return QStringList{QStringLiteral("Le registrazioni di altri movimenti riferite alla fattura %1, come %2 o note di credito, restano "
                                          "riferite a quel numero e a quella data: per abbinare alla fattura %3 quelle che la riguardano "
                                          "usare Prima nota, Variazione riferimento partita.")
                               .arg(QLatin1String(old), QLatin1String(what), QLatin1String(corrected))};
    };
    const struct {
        const char* name;
        bool payment;
        bool collected;
        const char* number;
        const char* date;
        QStringList said;
        bool another = false;  // another invoice of the supplier's number 77 of 10/03, not paid
    } cases[] = {
        {"a sales invoice collected, renumbered", false, true, "13", "15/03/2011",
         told("n. 12 del 15/03/2011", "n. 13 del 15/03/2011", "incassi")},
        {"a sales invoice collected, redated", false, true, "12", "16/03/2011",
         told("n. 12 del 15/03/2011", "n. 12 del 16/03/2011", "incassi")},
        {"a sales invoice collected, only its description changed", false, true, "12", "15/03/2011", {}},
        {"a sales invoice not collected, renumbered", false, false, "13", "15/03/2011", {}},
        {"a purchase invoice paid, renumbered", true, true, "78", "10/03/2011",
         told("n. 77 del 10/03/2011", "n. 78 del 10/03/2011", "pagamenti")},
        // The other invoice's own lines name the same number and date: they are no payment of it.
        {"a purchase invoice not paid, renumbered, another of its number and date registered", true, false, "78", "10/03/2011",
         {"Il documento è stato registrato, ma le scadenze n. 77 del 10/03/2011 sono rimaste come erano: il fornitore ha un altro "
          "documento con lo stesso numero e la stessa data e lo scadenzario non distingue quelle di questo documento. Eliminare in "
          "Scadenzari, Variazione, quelle ancora aperte di questo documento e inserire in Scadenzari, Registrazione, quelle nuove (ora "
          "n. 78 del 10/03/2011, totale 2.014,00)."},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Books run;
        putBooks();
        putPurchaseBooks();
        if (c.payment) {
            const QString entry = postPurchase("1");
            if (c.another)
                postPurchase("2");
            if (c.collected)
                collectFirst(true);
            const auto loaded = loadPurchase(entry);
            ASSERT_TRUE(loaded);
            DocumentHeader h = loaded->header;
            h.number = QLatin1String(c.number);
            PurchaseDraft corrected = MakePurchaseDraft(h, loaded->protocol, loaded->rows, false, std::nullopt, PurchaseDueDates::None);
            boxes.shown.clear();
            ASSERT_TRUE(ReplacePurchaseDocument(*loaded, corrected, RevisedPurchaseInvoicePositions));
        } else {
            const auto posted = PostDocument(draft(threeRows()), SalesInvoicePositions);
            ASSERT_TRUE(posted);
            if (c.collected)
                collectFirst(false);
            const auto loaded = LoadDocument(posted->entryNumber, SalesInvoiceKind, Positions);
            ASSERT_TRUE(loaded);
            DocumentHeader h = header(threeRows(), "Società Forlì", c.number);
            h.documentDate = QLatin1String(c.date);
            h.description = QStringLiteral("Fattura vendita corretta");
            DocumentDraft corrected = MakeDocumentDraft(SalesInvoiceKind, h, threeRows());
            corrected.dueDates.reset();
            boxes.shown.clear();
            ASSERT_TRUE(ReplaceDocument(*loaded, corrected, Positions));
        }
        QStringList said;
        for (const auto& box : boxes.shown) {
            said << box.text;
            EXPECT_EQ(box.title, QStringLiteral("ATTENZIONE"));
        }
        EXPECT_EQ(said, c.said);
    }
}

// What the user put right by hand in the schedule, or as a notice asked, stays right through a
// later revision or removal: due dates typed with the number unpadded are the document's own, a
// revision changing nothing they follow leaves them, and only what the books show settled stops a
// change, told in words that are so.
TEST_F(RevisionDueDates, WhatTheUserPutRightByHandStays)
{
    const auto sf = [] { return dues(ScheduleKind::Supplier); };
    const auto sd = [] { return dues(ScheduleKind::CustomerRemittance); };
    const auto sdAndSt = [] { return dues(ScheduleKind::CustomerRemittance) + dues(ScheduleKind::CustomerBankReceipt); };
    // Invoice 77's due dates deleted and typed again by hand under `reference`: 1.014,00 on 30/04
    // and 1.000,00 on 15/06.
    const auto retyped = [](const char* reference) {
        for (const char* key : {"00000001", "00000002"})
            RemoveStoredScheduleItem(ScheduleKind::Supplier, QLatin1String(key));
        PutScheduleItem(ScheduleKind::Supplier, {"00000011", QLatin1String(reference), "20110310", "00200", 1014, "20110430", {}, "rd"});
        PutScheduleItem(ScheduleKind::Supplier, {"00000012", QLatin1String(reference), "20110310", "00200", 1000, "20110615", {}, "rd"});
    };
    const QStringList retypedUnpadded{"77 20110310 due 20110430 1014", "77 20110310 due 20110615 1000"};
    const QStringList retypedPadded{"000077 20110310 due 20110430 1014", "000077 20110310 due 20110615 1000"};
    // The sales invoice 12 of 2.050,00, its description corrected.
    const auto described = [](const DocumentRows& rows = threeRows(), const char* customer = "Società Forlì") {
        DocumentDraft d = draft(rows, customer);
        d.header.description = QStringLiteral("Fattura vendita corretta");
        return MakeDocumentDraft(SalesInvoiceKind, d.header, rows);
    };
    const auto postSales = [](const char* customer = "Società Forlì") {
        const auto posted = PostDocument(draft(threeRows(), customer), SalesInvoicePositions);
        EXPECT_TRUE(posted);
        return posted ? posted->entryNumber : QString();
    };
    const QString copyRemoved = QStringLiteral(
        "Il documento è stato eliminato, ma le scadenze n. 77 del 10/03/2011 sono rimaste come erano: il fornitore ha un altro documento "
        "con lo stesso numero e la stessa data e lo scadenzario non distingue quelle di questo documento. Eliminare in Scadenzari, "
        "Variazione, quelle ancora aperte di questo documento (il documento era di 2.014,00).");
    // The sales invoice's open due dates lowered by hand, replaced by what it owes: told.
    const QString replaced = QStringLiteral(
        "Il documento è stato registrato. Le scadenze aperte del documento n. 12 del 15/03/2011 erano per %1, cambiate a mano, mentre "
        "del documento restava da saldare %2: ora le scadenze aperte del documento n. 12 del 15/03/2011 sono per %3.");
    const Case cases[] = {
        {"a purchase invoice's due dates typed again by hand unpadded, revised unchanged with its box ticked",
         [&] { const QString e = postPurchase("1"); retyped("77"); return revisePurchase(e, purchaseRows(), true); }, true, sf,
         retypedUnpadded},
        {"the same, its box unticked",
         [&] { const QString e = postPurchase("1"); retyped("77"); return revisePurchase(e, purchaseRows(), false); }, true, sf,
         retypedUnpadded},
        {"the same typed padded, its box ticked",
         [&] { const QString e = postPurchase("1"); retyped("000077"); return revisePurchase(e, purchaseRows(), true); }, true, sf,
         retypedPadded},
        {"the same typed unpadded, removed", [&] { const QString e = postPurchase("1"); retyped("77"); return removePurchase(e); }, true,
         sf, {}},
        {"the same typed unpadded, raised with its box ticked",
         [&] { const QString e = postPurchase("1"); retyped("77"); return revisePurchase(e, raisedRows(), true); }, true, sf,
         {"000077 20110310 due 20110430 1062", "000077 20110310 due 20110531 1062"}},
        {"two invoices 77 of one date, their due dates typed again by hand unpadded, one removed",
         [&] {
             postPurchase("1");
             const QString e = postPurchase("2");
             for (const char* key : {"00000003", "00000004"})
                 RemoveStoredScheduleItem(ScheduleKind::Supplier, QLatin1String(key));
             retyped("77");
             return removePurchase(e);
         },
         true, sf, retypedUnpadded, {copyRemoved}},
        {"a customer whose terms write no due dates, its due date typed by hand, the description revised with the box ticked",
         [&] {
             const QString e = postSales("Bianchi Srl");
             PutScheduleItem(ScheduleKind::CustomerRemittance, {"00000009", "100012", "20110315", "00104", 2050, "20110515", {}, {}});
             return reviseSales(e, described(threeRows(), "Bianchi Srl"));
         },
         true, sd, {"100012 20110315 due 20110515 2050"}},
        {"a customer credit note whose due date was deleted, revised unchanged with its box ticked",
         [] {
             const auto posted = PostDocument(creditNoteDraft(threeRows()), CustomerCreditNotePositions);
             RemoveStoredScheduleItem(ScheduleKind::CustomerRemittance, QStringLiteral("00000001"));
             const auto loaded = LoadDocument(posted->entryNumber, CustomerCreditNoteKind, RevisedCustomerCreditNotePositions);
             return loaded && ReplaceDocument(*loaded, creditNoteDraft(threeRows()), RevisedCustomerCreditNotePositions).has_value();
         },
         true, sd, {}},
        {"a purchase invoice posted with the terms chosen in its window, revised unchanged with its box ticked",
         [&] {
             putTerms("0003", "Rimessa diretta 30 gg d.f.", "rd", 1);
             PurchaseDraft d = invoice("1");
             d.dueDates->paymentTerms = QStringLiteral("Rimessa diretta 30 gg d.f.");
             const auto posted = PostPurchaseDocument(d, PurchaseInvoicePositions);
             return posted && revisePurchase(posted->entryNumber, purchaseRows(), true);
         },
         true, sf, {"000077 20110310 due 20110430 2014"}},
        {"a due date moved by hand, the description revised with the box ticked",
         [&] {
             const QString e = postSales();
             touch(ScheduleKind::CustomerRemittance, "00000002", false, 0, "20110715");
             return reviseSales(e, described());
         },
         true, sd, {"100012 20110315 due 20110430 1025", "100012 20110315 due 20110715 1025"}},
        {"nothing collected, a due date lowered by hand, another customer",
         [&] {
             const QString e = postSales();
             touch(ScheduleKind::CustomerRemittance, "00000001", false, 300);
             return reviseSales(e, described(threeRows(), "Rossi Spa"));
         },
         true, sdAndSt, {"100012 20110315 due 20110430 1025", "100012 20110315 due 20110531 1025"},
         {replaced.arg("1.325,00", "2.050,00", "2.050,00")}},
        {"nothing collected, a due date lowered by hand, the total lowered below what was lowered",
         [&] {
             const QString e = postSales();
             touch(ScheduleKind::CustomerRemittance, "00000001", false, 300);
             return reviseSales(e, salesDraft(worth(500)), false);
         },
         true, sd, {"100012 20110315 due 20110430 250", "100012 20110315 due 20110531 250"},
         {replaced.arg("1.325,00", "2.050,00", "500,00")}},
        {"an amount on account only, another customer",
         [&] {
             const QString e = postSales();
             onAccountOf("00000001", 825, "20110515");
             return reviseSales(e, described(threeRows(), "Rossi Spa"));
         },
         false, sd, {"100012 20110315 due 20110515 825", "100012 20110315 due 20110531 1025"},
         {"Sul documento risultano già incassati acconti per 200,00: il cliente non può essere cambiato. Il documento resta com'era."}},
        {"an amount on account, a due date lowered by hand too, the total lowered below both",
         [&] {
             const QString e = postSales();
             onAccountOf("00000001", 825, "20110515");
             touch(ScheduleKind::CustomerRemittance, "00000002", false, 525);
             return reviseSales(e, salesDraft(worth(450)), false);
         },
         true, sd, {"100012 20110315 due 20110515 125", "100012 20110315 due 20110531 125"},
         {replaced.arg("1.350,00", "1.850,00", "250,00")}},
        {"the first due date collected, the other raised by hand by 7,00, the total lowered below what was collected",
         [&] {
             const QString e = postSales();
             collectFirst(false);
             touch(ScheduleKind::CustomerRemittance, "00000002", false, 1032);
             return reviseSales(e, salesDraft(worth(1000)), false);
         },
         false, sd, {"100012 20110315 due 20110430 1025 settled", "100012 20110315 due 20110531 1032"},
         {"Sulle scadenze n. 12 del 15/03/2011 risulta già saldato 1.025,00 e lo scadenzario non distingue le scadenze di questo "
          "documento: il totale del documento non può essere inferiore. Il documento resta com'era."}},
        {"the same without the raise",
         [&] {
             const QString e = postSales();
             collectFirst(false);
             return reviseSales(e, salesDraft(worth(1000)), false);
         },
         false, sd, {"100012 20110315 due 20110430 1025 settled", "100012 20110315 due 20110531 1025"},
         {TotalBelowSettledText(euros(1025))}},
    };
    for (const Case& c : cases)
        play(c);
}

// Each kind of document, after each kind of change the user makes by hand to its due dates (none
// settled, or its first collected), revised with only its description changed, its box ticked or
// not: the schedule stays exactly as it was, and nothing is said. Asked whether to make them anew
// and answered Yes, what stands open after the revision is what the question named.
TEST_F(RevisionDueDates, ARevisionChangingNothingTheyFollowLeavesTheDueDatesAsTheyStand)
{
    struct Kind {
        const char* name;
        std::optional<DocumentKind> sales;  // none: a purchase document
        bool creditNote;
        ScheduleKind schedule;
    };
    const Kind kinds[] = {
        {"sales invoice", SalesInvoiceKind, false, ScheduleKind::CustomerRemittance},
        {"deferred-VAT sales invoice", DeferredVatSalesInvoiceKind, false, ScheduleKind::CustomerRemittance},
        {"customer credit note", CustomerCreditNoteKind, true, ScheduleKind::CustomerRemittance},
        {"purchase invoice", std::nullopt, false, ScheduleKind::Supplier},
        {"supplier credit note", std::nullopt, true, ScheduleKind::Supplier},
    };
    const auto first = [](ScheduleKind kind) {
        std::optional<ScheduleItem> item;
        ScanByDueDate(kind, QString(), [&](const ScheduleItem& i) {
            item = i;
            return false;
        });
        return item;
    };
    const struct {
        const char* name;
        std::function<void(ScheduleKind)> change;
    } changes[] = {
        {"raised", [&](ScheduleKind k) { RewriteStoredScheduleItem(k, first(k)->key, [](ScheduleItem& i) { i.amount += i.amount < 0 ? -7 : 7; }); }},
        {"lowered", [&](ScheduleKind k) { RewriteStoredScheduleItem(k, first(k)->key, [](ScheduleItem& i) { i.amount /= 2; }); }},
        {"moved", [&](ScheduleKind k) { RewriteStoredScheduleItem(k, first(k)->key, [](ScheduleItem& i) { i.dueDate = QStringLiteral("20110715"); }); }},
        {"deleted", [&](ScheduleKind k) { RemoveStoredScheduleItem(k, first(k)->key); }},
        {"added", [&](ScheduleKind k) {
             ScheduleItem added = *first(k);
             added.key = QStringLiteral("00000099");
             added.dueDate = QStringLiteral("20110630");
             PutScheduleItem(k, added);
         }},
        {"typed again unpadded", [&](ScheduleKind k) {
             RewriteStoredScheduleItem(k, first(k)->key, [k](ScheduleItem& i) {
                 i.reference = k == ScheduleKind::Supplier ? ScheduleInvoiceNumber(k, i.reference) : i.reference;
                 i.dueDate = QStringLiteral("20110620");
             });
         }},
        {"first collected, then the other moved", [&](ScheduleKind k) {
             SettleScheduleItem(k, first(k)->key, QStringLiteral("20110410"));
             QStringList open;
             ScanByDueDate(k, QString(), [&](const ScheduleItem& i) {
                 if (i.settlementDate.isEmpty())
                     open << i.key;
                 return true;
             });
             for (const QString& key : open)
                 RewriteStoredScheduleItem(k, key, [](ScheduleItem& item) { item.dueDate = QStringLiteral("20110720"); });
         }},
    };
    // The box unticked, ticked, or ticked and the question (when asked) answered Yes.
    enum class Box { Unticked, Ticked, AnsweredYes };
    int asked = 0;
    for (const Kind& kind : kinds) {
        for (const auto& change : changes) {
            for (const Box box : {Box::Ticked, Box::Unticked, Box::AnsweredYes}) {
                const bool ticked = box != Box::Unticked;
                SCOPED_TRACE(std::string(kind.name) + ", " + change.name
                             + (box == Box::Unticked ? ", box unticked" : box == Box::Ticked ? ", box ticked" : ", answered Yes"));
                const Books run;
                putBooks();
                putPurchaseBooks();
                QString entry;
                if (kind.sales) {
                    const DocumentKind& k = *kind.sales;
                    const DocumentDraft d = k.creditNote ? creditNoteDraft(threeRows()) : MakeDocumentDraft(k, header(threeRows()), threeRows());
                    const auto posted = PostDocument(d, k.creditNote ? CustomerCreditNotePositions
                                                                     : (k.deferredVat ? DeferredVatSalesInvoicePositions : SalesInvoicePositions));
                    ASSERT_TRUE(posted);
                    entry = posted->entryNumber;
                } else {
                    entry = postPurchase("1", purchaseRows(), kind.creditNote);
                }
                change.change(kind.schedule);
                const QStringList before = StoredScheduleItems(kind.schedule);
                boxes.shown.clear();
                if (box == Box::AnsweredYes)
                    boxes.queueAnswer(MessageResult::Yes);
                if (kind.sales) {
                    const DocumentKind& k = *kind.sales;
                    const DocumentPositions& positions = k.creditNote ? RevisedCustomerCreditNotePositions
                                                                      : (k.deferredVat ? RevisedDeferredVatSalesInvoicePositions : Positions);
                    const auto loaded = LoadDocument(entry, k, positions);
                    ASSERT_TRUE(loaded);
                    DocumentHeader h = loaded->header;
                    h.description = QStringLiteral("Corretto");
                    DocumentDraft corrected = MakeDocumentDraft(k, h, loaded->rows);
                    if (!ticked)
                        corrected.dueDates.reset();
                    else if (box == Box::AnsweredYes)
                        corrected.dueDates->anew = AskRevisedDueDatesAnew(*loaded, corrected, positions);
                    EXPECT_TRUE(ReplaceDocument(*loaded, corrected, positions));
                } else {
                    const auto loaded = loadPurchase(entry, kind.creditNote);
                    ASSERT_TRUE(loaded);
                    DocumentHeader h = loaded->header;
                    h.description = QStringLiteral("Corretto");
                    const PurchaseDueDates due = !ticked ? PurchaseDueDates::None
                                                         : (kind.creditNote ? PurchaseDueDates::OneAtSight : PurchaseDueDates::FromTerms);
                    PurchaseDraft corrected = MakePurchaseDraft(h, loaded->protocol, loaded->rows, false,
                                                                kind.creditNote ? std::optional(loaded->credited) : std::nullopt, due);
                    const PurchasePositions& positions =
                        kind.creditNote ? RevisedSupplierCreditNotePositions : RevisedPurchaseInvoicePositions;
                    if (box == Box::AnsweredYes)
                        corrected.dueDates->anew = AskRevisedDueDatesAnew(*loaded, corrected, positions);
                    EXPECT_TRUE(ReplacePurchaseDocument(*loaded, corrected, positions));
                }
                boxes.answers.clear();
                if (box != Box::AnsweredYes || boxes.shown.empty()) {
                    EXPECT_EQ(StoredScheduleItems(kind.schedule), before);
                    EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(u'\n').toStdString();
                    continue;
                }
                // Asked: what the question named is what stands open now, and it is not what stood.
                ++asked;
                ASSERT_EQ(boxes.shown.size(), 1u) << boxes.texts().join(u'\n').toStdString();
                QStringList open;
                for (const QString& record : StoredScheduleItems(kind.schedule)) {
                    const QStringList m = record.split(QStringLiteral(" | "));
                    if (m[6].isEmpty())
                        open << m[5] + QStringLiteral("%1 al %2").arg(DocumentAmountText(Magnitude(Money::fromDouble(m[4].toDouble()))),
                                                                      YmdToDate(m[5]));
                }
                open.sort();
                for (QString& due : open)
                    due.remove(0, 8);
                EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral(": ") + SentenceList(open) + QStringLiteral(". Sostituirle")))
                    << boxes.shown[0].text.toStdString() << "\n" << open.join(u';').toStdString();
                EXPECT_NE(StoredScheduleItems(kind.schedule), before);
            }
        }
    }
    // The terms give every kind its due dates: nearly every change by hand is asked of.
    EXPECT_GE(asked, 25);
}

// Whatever the box, what a revision leaves in the schedule is what the journal owes for the
// document less what was settled and collected on account, or the due dates as the user left them:
// another party takes the open due dates as they stand (made anew with the box ticked), and a
// renumbered document, invoice or credit note of either side, is told that what was collected on
// account stays on its old number, which its later revisions still count.
TEST_F(RevisionDueDates, TheScheduleOwesWhatTheJournalOwes)
{
    // The schedule's items of the party (`code`) as "due amount" with " settled" for a settled one.
    const auto partyDues = [](ScheduleKind kind, const char* code) {
        QStringList read;
        for (const QString& record : StoredScheduleItems(kind)) {
            const QStringList m = record.split(QStringLiteral(" | "));
            if (m[3] == QLatin1String(code))
                read << QStringLiteral("%1 %2 due %3 %4%5").arg(m[1], m[2], m[5], m[4], m[6].isEmpty() ? QString() : QStringLiteral(" settled"));
        }
        read.sort();
        return read;
    };
    const auto openOf = [](const char* code) { return scheduleOwes(code); };
    const auto owed = [](const char* code, bool supplier) { return journalOwes(code, supplier); };
    const auto told = [](const char* document, const char* old, const char* corrected, const char* what) {
        return QStringLiteral("Le registrazioni di altri movimenti riferite alla %1 %2, come %3, restano riferite a quel numero e a "
                              "quella data: per abbinare alla %1 %4 quelle che la riguardano usare Prima nota, Variazione riferimento "
                              "partita.")
            .arg(QLatin1String(document), QLatin1String(old), QLatin1String(what), QLatin1String(corrected));
    };
    // The invoice's 31/05 due date lowered by hand to 500,00, replaced by what it owes: told.
    const QString lowered = QStringLiteral(
        "Il documento è stato registrato. Le scadenze aperte del documento n. 12 del 15/03/2011 erano per 1.525,00, cambiate a mano, mentre "
        "del documento restava da saldare 2.050,00: ora le scadenze aperte del documento n. 12 del 15/03/2011 sono per %1.");
    // A customer's credit note 12 of 2.050,00 (or its rows raised by 61,00), revised as `number`, the
    // box unticked: its entry now.
    const auto reviseCreditNote = [](const QString& entry, const char* number, bool raised) {
        const auto loaded = LoadDocument(entry, CustomerCreditNoteKind, RevisedCustomerCreditNotePositions);
        EXPECT_TRUE(loaded);
        DocumentRows rows = threeRows();
        if (raised)
            rows[0] = {QStringLiteral("Vendita merci"), euros(1050), QStringLiteral("01"), euros(231)};
        DocumentDraft corrected = creditNoteDraft(rows, "Società Forlì", number);
        corrected.dueDates.reset();
        const auto posted = loaded ? ReplaceDocument(*loaded, corrected, RevisedCustomerCreditNotePositions) : std::nullopt;
        return posted ? posted->entryNumber : QString();
    };
    // The supplier's credit note 77 of 122,00 (or raised by 61,00), revised as `number`, the box
    // unticked: its entry now.
    const auto reviseSupplierNote = [](const QString& entry, const char* number, bool raised) {
        const auto loaded = loadPurchase(entry, true);
        EXPECT_TRUE(loaded);
        if (!loaded)
            return QString();
        DocumentRows rows = loaded->rows;
        if (raised)
            rows[0] = {QStringLiteral("Acquisto merci"), euros(150), QStringLiteral("01"), euros(33)};
        DocumentHeader h = loaded->header;
        h.number = QLatin1String(number);
        h.total = DocumentTotal(rows);
        PurchaseDraft corrected = MakePurchaseDraft(h, loaded->protocol, rows, false, loaded->credited, PurchaseDueDates::None);
        const auto posted = ReplacePurchaseDocument(*loaded, corrected, RevisedSupplierCreditNotePositions);
        return posted ? posted->entryNumber : QString();
    };
    // The sales invoice of `entry` revised as `corrected`, the box unticked: its entry now.
    const auto reviseInvoice = [](const QString& entry, const DocumentDraft& corrected) {
        const auto loaded = LoadDocument(entry, SalesInvoiceKind, Positions);
        EXPECT_TRUE(loaded);
        DocumentDraft revised = corrected;
        revised.dueDates.reset();
        const auto posted = loaded ? ReplaceDocument(*loaded, revised, Positions) : std::nullopt;
        return posted ? posted->entryNumber : QString();
    };
    const auto described = [](const char* customer) {
        DocumentDraft d = draft(threeRows(), customer);
        d.header.description = QStringLiteral("Fattura vendita corretta");
        return MakeDocumentDraft(SalesInvoiceKind, d.header, threeRows());
    };
    const struct {
        const char* name;
        std::function<bool()> act;
        ScheduleKind kind;
        const char* party;  // whose due dates are read, and whose debt the journal and the schedule agree on
        QStringList expected;
        QStringList said{};
        bool asTheUserLeftThem = false;  // a shortfall made by hand stays: no agreement with the journal asked
        const char* formerParty = nullptr;  // a party the document left: nothing of it stays with it
    } cases[] = {
        {"a due date lowered by hand, another customer, the box unticked as the window opens",
         [&] {
             const auto posted = PostDocument(draft(threeRows()), SalesInvoicePositions);
             touch(ScheduleKind::CustomerRemittance, "00000002", false, 500);
             return reviseSales(posted->entryNumber, described("Rossi Spa"), false);
         },
         ScheduleKind::CustomerRemittance, "00103", {"100012 20110315 due 20110430 1025", "100012 20110315 due 20110531 500"}, {}, true,
         "00100"},
        {"nothing changed by hand, another customer, the box unticked",
         [&] {
             const auto posted = PostDocument(draft(threeRows()), SalesInvoicePositions);
             return reviseSales(posted->entryNumber, described("Rossi Spa"), false);
         },
         ScheduleKind::CustomerRemittance, "00103", {"100012 20110315 due 20110430 1025", "100012 20110315 due 20110531 1025"}, {}, false,
         "00100"},
        // The corrected total's difference (647,00) shared among them, what was lowered by hand kept.
        {"a due date lowered by hand, another customer and another total, the box unticked",
         [&] {
             const auto posted = PostDocument(draft(threeRows()), SalesInvoicePositions);
             touch(ScheduleKind::CustomerRemittance, "00000002", false, 500);
             return reviseSales(posted->entryNumber, draft(rowsOf(600, 132), "Rossi Spa"), false);
         },
         ScheduleKind::CustomerRemittance, "00103", {"100012 20110315 due 20110430 1348.5", "100012 20110315 due 20110531 823.5"},
         {lowered.arg("2.172,00")}, false, "00100"},
        {"a due date lowered by hand, another customer, the box ticked",
         [&] {
             const auto posted = PostDocument(draft(threeRows()), SalesInvoicePositions);
             touch(ScheduleKind::CustomerRemittance, "00000002", false, 500);
             return reviseSales(posted->entryNumber, described("Rossi Spa"), true);
         },
         ScheduleKind::CustomerBankReceipt, "00103", {"100012 20110315 due 20110430 1025", "100012 20110315 due 20110531 1025"},
         {lowered.arg("2.050,00")}, false, "00100"},
        // Not asked from the terms, the due dates it has stay and owe the corrected total, under
        // its corrected number and date.
        {"nothing changed by hand, the total raised, the box unticked",
         [&] {
             const auto posted = PostDocument(draft(threeRows()), SalesInvoicePositions);
             return reviseSales(posted->entryNumber, salesDraft(rowsOf(600, 132)), false);
         },
         ScheduleKind::CustomerRemittance, "00100", {"100012 20110315 due 20110430 1086", "100012 20110315 due 20110531 1086"}},
        {"nothing changed by hand, renumbered and redated, the box unticked",
         [&] {
             const auto posted = PostDocument(draft(threeRows()), SalesInvoicePositions);
             return reviseSales(posted->entryNumber, salesDraft(threeRows(), "13", "20/03/2011"), false);
         },
         ScheduleKind::CustomerRemittance, "00100", {"100013 20110320 due 20110430 1025", "100013 20110320 due 20110531 1025"}},
        {"a purchase invoice, the total raised, the box unticked",
         [&] { return revisePurchase(postPurchase("1"), raisedRows(), false); }, ScheduleKind::Supplier, "00200",
         {"000077 20110310 due 20110430 1062", "000077 20110310 due 20110531 1062"}},
        // The user never scheduled it: a revision not asked from the terms schedules nothing.
        {"its due dates deleted by hand, the total raised, the box unticked",
         [&] {
             const auto posted = PostDocument(draft(threeRows()), SalesInvoicePositions);
             for (const char* key : {"00000001", "00000002"})
                 RemoveStoredScheduleItem(ScheduleKind::CustomerRemittance, QLatin1String(key));
             return reviseSales(posted->entryNumber, salesDraft(rowsOf(600, 132)), false);
         },
         ScheduleKind::CustomerRemittance, "00100", {}, {}, true},
        {"a customer's credit note with an amount on account renumbered, its due date collected, then raised",
         [&] {
             const auto posted = PostDocument(creditNoteDraft(threeRows()), CustomerCreditNotePositions);
             onAccountOf("00000001", -2000, "20110415");
             const QString renumbered = reviseCreditNote(posted->entryNumber, "704", false);
             collectFirst(false);
             return !reviseCreditNote(renumbered, "704", true).isEmpty();
         },
         ScheduleKind::CustomerRemittance, "00100",
         {"100704 20110315 due 20110315 -61", "100704 20110315 due 20110415 -2000 settled", "100704 20110315 due 20110415 -50 settled"},
         {told("nota di credito", "n. 12 del 15/03/2011", "n. 704 del 15/03/2011", "incassi")}},
        {"a supplier's credit note with an amount on account renumbered, its due date paid, then raised",
         [&] {
             const QString entry = postPurchase("1", purchaseRows(), true);
             onAccountOf("00000001", -72, "20110415", true);
             const QString renumbered = reviseSupplierNote(entry, "78", false);
             collectFirst(true);
             return !reviseSupplierNote(renumbered, "78", true).isEmpty();
         },
         ScheduleKind::Supplier, "00200",
         {"000078 20110310 due 20110310 -61", "000078 20110310 due 20110415 -50 settled", "000078 20110310 due 20110415 -72 settled"},
         {told("nota di credito", "n. 77 del 10/03/2011", "n. 78 del 10/03/2011", "pagamenti")}},
        {"a sales invoice with an amount on account renumbered, its due dates collected, then raised",
         [&] {
             const auto posted = PostDocument(draft(threeRows()), SalesInvoicePositions);
             onAccountOf("00000001", 825, "20110515");
             const QString renumbered = reviseInvoice(posted->entryNumber, salesDraft(threeRows(), "13"));
             collectFirst(false);
             collectFirst(false);
             return !reviseInvoice(renumbered, salesDraft(rowsOf(550, 121), "13")).isEmpty();
         },
         ScheduleKind::CustomerRemittance, "00100",
         {"100013 20110315 due 20110430 61", "100013 20110315 due 20110515 200 settled", "100013 20110315 due 20110515 825 settled",
          "100013 20110315 due 20110531 1025 settled"},
         {told("fattura", "n. 12 del 15/03/2011", "n. 13 del 15/03/2011", "incassi o note di credito")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Books run;
        putBooks();
        putPurchaseBooks();
        boxes.shown.clear();
        EXPECT_TRUE(c.act());
        EXPECT_EQ(partyDues(c.kind, c.party), c.expected) << partyDues(c.kind, c.party).join(u';').toStdString();
        EXPECT_EQ(boxes.texts(), c.said) << boxes.texts().join(u'\n').toStdString();
        const bool supplier = c.kind == ScheduleKind::Supplier;
        if (!c.asTheUserLeftThem) {
            EXPECT_EQ(openOf(c.party), owed(c.party, supplier)) << openOf(c.party).toDouble() << " " << owed(c.party, supplier).toDouble();
        }
        if (c.formerParty) {
            EXPECT_EQ(openOf(c.formerParty), Money());
            EXPECT_EQ(owed(c.formerParty, supplier), Money());
        }
    }
}

// An amount on account left its due date with the residual on the day the user chose: an unchanged
// revision with its box ticked asks nothing and leaves the due dates as the collection or payment
// left them.
TEST_F(RevisionDueDates, AnAmountOnAccountIsNoChangeByHand)
{
    for (const bool purchase : {false, true}) {
        SCOPED_TRACE(purchase ? "purchase invoice" : "sales invoice");
        const Books run;
        putBooks();
        putPurchaseBooks();
        const ScheduleKind kind = purchase ? ScheduleKind::Supplier : ScheduleKind::CustomerRemittance;
        const QString entry = purchase ? postPurchase("1") : PostDocument(draft(threeRows()), SalesInvoicePositions)->entryNumber;
        onAccountOf("00000001", 825, "20110515", purchase);
        const QStringList before = StoredScheduleItems(kind);
        boxes.shown.clear();
        boxes.queueAnswer(MessageResult::Yes);
        if (purchase) {
            const auto loaded = loadPurchase(entry);
            ASSERT_TRUE(loaded);
            DocumentHeader h = loaded->header;
            h.description = QStringLiteral("Corretto");
            PurchaseDraft corrected = MakePurchaseDraft(h, loaded->protocol, loaded->rows, false, std::nullopt, PurchaseDueDates::FromTerms);
            corrected.dueDates->anew = AskRevisedDueDatesAnew(*loaded, corrected, RevisedPurchaseInvoicePositions);
            EXPECT_TRUE(ReplacePurchaseDocument(*loaded, corrected, RevisedPurchaseInvoicePositions));
        } else {
            const auto loaded = LoadDocument(entry, SalesInvoiceKind, Positions);
            ASSERT_TRUE(loaded);
            DocumentDraft corrected = salesDraft(threeRows());
            corrected.dueDates->anew = AskRevisedDueDatesAnew(*loaded, corrected, Positions);
            EXPECT_TRUE(ReplaceDocument(*loaded, corrected, Positions));
        }
        boxes.answers.clear();
        EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(u'\n').toStdString();
        EXPECT_EQ(StoredScheduleItems(kind), before);
    }
}

// Asked, a revision changing nothing the due dates follow makes them anew from the terms; nothing
// is asked when they stand as the terms give them, or the box is unticked.
TEST_F(RevisionDueDates, DueDatesChangedByHandAreMadeAnewOnlyWhenTheUserSaysSo)
{
    const QString asked = QStringLiteral(
        "Le scadenze aperte del documento n. 12 del 15/03/2011 non sono quelle che gli danno le condizioni di pagamento: 1.025,00 al "
        "30/04/2011 e 1.025,00 al 31/05/2011. Sostituirle con queste ?");
    const struct {
        const char* name;
        bool moved;
        bool ticked;
        int answer;
        QStringList said;
        QStringList expected;
    } cases[] = {
        {"moved by hand, made anew", true, true, MessageResult::Yes, {asked},
         {"100012 20110315 due 20110430 1025", "100012 20110315 due 20110531 1025"}},
        {"moved by hand, left", true, true, MessageResult::No, {asked},
         {"100012 20110315 due 20110430 1025", "100012 20110315 due 20110715 1025"}},
        {"moved by hand, the box unticked", true, false, MessageResult::Yes, {},
         {"100012 20110315 due 20110430 1025", "100012 20110315 due 20110715 1025"}},
        {"as the terms give them", false, true, MessageResult::Yes, {},
         {"100012 20110315 due 20110430 1025", "100012 20110315 due 20110531 1025"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Books run;
        putBooks();
        putPurchaseBooks();
        const auto posted = PostDocument(draft(threeRows()), SalesInvoicePositions);
        ASSERT_TRUE(posted);
        if (c.moved)
            touch(ScheduleKind::CustomerRemittance, "00000002", false, 0, "20110715");
        const auto loaded = LoadDocument(posted->entryNumber, SalesInvoiceKind, Positions);
        ASSERT_TRUE(loaded);
        DocumentDraft corrected = salesDraft(threeRows());
        if (!c.ticked)
            corrected.dueDates.reset();
        boxes.shown.clear();
        boxes.queueAnswer(c.answer);
        if (corrected.dueDates)
            corrected.dueDates->anew = AskRevisedDueDatesAnew(*loaded, corrected, Positions);
        EXPECT_EQ(boxes.texts(), c.said);
        if (!c.said.isEmpty()) {
            EXPECT_EQ(boxes.shown[0].style, MessageStyle::QuestionNo);
        }
        boxes.answers.clear();
        ASSERT_TRUE(ReplaceDocument(*loaded, corrected, Positions));
        EXPECT_EQ(dues(ScheduleKind::CustomerRemittance), c.expected);
    }
}

} // namespace
