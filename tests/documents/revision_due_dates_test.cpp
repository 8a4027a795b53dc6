// The revision of a document part of whose due dates a collection or payment settled: no amount
// owed is lost, none collected is owed again, and a change the settled due dates cannot follow is
// refused with the document as it was.
#include "PurchaseFixture.h"

#include "documents/CreditNotePositions.h"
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
};

// A sales invoice of 2.050,00 due 1.025,00 on 30/04 and 31/05, revised as each case says, with the
// box ticked (the terms' due dates) or not (the open ones as they stood).
TEST_F(RevisionDueDates, WhatStaysOpenIsWhatTheRevisedInvoiceStillOwes)
{
    const auto settleFirst = [] { touch(ScheduleKind::CustomerRemittance, "00000001", true); };
    const auto onAccount = [] { touch(ScheduleKind::CustomerRemittance, "00000001", false, 825, "20110515"); };
    const auto nearlyAllOnAccount = [] { touch(ScheduleKind::CustomerRemittance, "00000001", false, 25, "20110515"); };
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
        EXPECT_TRUE(loaded->settledDueDates);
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
    ASSERT_TRUE(note && note->settledDueDates);
    ASSERT_TRUE(ReplaceDocument(*note, creditNoteDraft(rowsOf(600, 132)), RevisedCustomerCreditNotePositions));
    EXPECT_EQ(dues(ScheduleKind::CustomerRemittance),
              (QStringList{"100012 20110315 due 20110315 -122", "100012 20110315 due 20110315 -2050 settled"}));

    PurchaseDraft first = invoice("1");
    ASSERT_TRUE(PostPurchaseDocument(first, PurchaseInvoicePositions));
    touch(ScheduleKind::Supplier, "00000001", true);
    const auto loaded = LoadPurchaseDocument(QStringLiteral("9"), RevisedPurchaseInvoicePositions);
    ASSERT_TRUE(loaded && loaded->settledDueDates);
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

} // namespace
