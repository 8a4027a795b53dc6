// A write that fails anywhere in the posting, the replacement or the removal of a purchase invoice
// leaves every archive as it was, the protocol counter included, and is reported once.
#include "EachWriteFailing.h"
#include "PurchaseFixture.h"

#include "parties/StoredScheduleItems.h"

namespace {

// Fresh books holding one posted invoice (entry 1, protocol 1); the protocol counter stays at 1.
void failEachWrite(const std::function<bool(const LoadedPurchase&)>& operation)
{
    const FaultBooks<LoadedPurchase> books{
        [] {
            DocumentFixture::putBooks();
            PurchaseFixture::putPurchaseBooks();
            PurchaseDraft first = PurchaseFixture::invoice("1");
            EXPECT_TRUE(PostPurchaseDocument(first, PurchaseInvoicePositions));
        },
        [] { return LoadPurchaseDocument(QStringLiteral("1"), RevisedPurchaseInvoicePositions); },
        PurchaseFixture::purchaseDumps};
    FailEachWrite<LoadedPurchase>(books, operation, [] { EXPECT_EQ(ChosenCompany::counterValue("prot1"), 1); });
}

// Fresh books holding two invoices of the supplier's number 77 of 10/03 (entries 1 and 5,
// protocols 1 and 2), whose due dates the schedule cannot tell apart.
void failEachWriteOnTwoInvoicesOfOneNumber(const std::function<bool(const LoadedPurchase&)>& operation)
{
    const FaultBooks<LoadedPurchase> books{
        [] {
            DocumentFixture::putBooks();
            PurchaseFixture::putPurchaseBooks();
            for (const char* protocol : {"1", "2"}) {
                PurchaseDraft posted = PurchaseFixture::invoice(protocol);
                EXPECT_TRUE(PostPurchaseDocument(posted, PurchaseInvoicePositions));
            }
        },
        [] { return LoadPurchaseDocument(QStringLiteral("1"), RevisedPurchaseInvoicePositions); },
        PurchaseFixture::purchaseDumps};
    FailEachWrite<LoadedPurchase>(books, operation, [] { EXPECT_EQ(ChosenCompany::counterValue("prot1"), 2); });
}

class PurchaseFaults : public FaultsTest {};

TEST_F(PurchaseFaults, AnInvoicePostsWholeOrNotAtAll)
{
    failEachWrite([](const LoadedPurchase&) {
        PurchaseDraft draft = PurchaseFixture::invoice("2", PurchaseFixture::purchaseRows(), true, "Società Forlì Forniture", "78");
        return PostPurchaseDocument(draft, PurchaseInvoicePositions).has_value();
    });
}

TEST_F(PurchaseFaults, ARevisionReplacesWholeOrNotAtAll)
{
    failEachWrite([](const LoadedPurchase& loaded) {
        PurchaseDraft draft = PurchaseFixture::invoice("1", loaded.rows, false, "Agente Neri");
        return ReplacePurchaseDocument(loaded, draft, RevisedPurchaseInvoicePositions).has_value();
    });
}

// An invoice a payment settled in part, revised with a higher total and its due dates from the
// terms: the settled due date stays and the terms' other one takes what is still owed, whole or not
// at all.
TEST_F(PurchaseFaults, ARevisionOfAPartlyPaidInvoiceReplacesWholeOrNotAtAll)
{
    const FaultBooks<LoadedPurchase> books{
        [] {
            DocumentFixture::putBooks();
            PurchaseFixture::putPurchaseBooks();
            PurchaseDraft first = PurchaseFixture::invoice("1");
            EXPECT_TRUE(PostPurchaseDocument(first, PurchaseInvoicePositions));
            SettleScheduleItem(ScheduleKind::Supplier, QStringLiteral("00000001"), QStringLiteral("20110430"));
        },
        [] { return LoadPurchaseDocument(QStringLiteral("1"), RevisedPurchaseInvoicePositions); },
        PurchaseFixture::purchaseDumps};
    FailEachWrite<LoadedPurchase>(books, [](const LoadedPurchase& loaded) {
        PurchaseDraft draft = PurchaseFixture::raisedPurchase(loaded, PurchaseDueDates::FromTerms);
        const bool replaced = ReplacePurchaseDocument(loaded, draft, RevisedPurchaseInvoicePositions).has_value();
        if (replaced) {
            QStringList dues;
            for (const QString& due : StoredScheduleItems(ScheduleKind::Supplier))
                dues << due.section(QStringLiteral(" | "), 0, 6);
            EXPECT_EQ(dues, (QStringList{"00000001 | 000077 | 20110310 | 00200 | 1007 | 20110430 | 20110430",
                                         "00000003 | 000077 | 20110310 | 00200 | 1117 | 20110531 | "}));
        }
        return replaced;
    });
}

TEST_F(PurchaseFaults, ARemovalRemovesWholeOrNotAtAll)
{
    failEachWrite([](const LoadedPurchase& loaded) { return RemovePurchaseDocument(loaded, RevisedPurchaseInvoicePositions); });
}

TEST_F(PurchaseFaults, ACreditNotePostsWholeOrNotAtAll)
{
    failEachWrite([](const LoadedPurchase&) {
        const DocumentRows rows = PurchaseFixture::purchaseRows();
        PurchaseDraft draft = MakePurchaseDraft(PurchaseFixture::purchaseHeader(rows, "Società Forlì Forniture", "5"), QStringLiteral("2"), rows,
                                                false, CreditedInvoice{"77", "10/03/2011"}, PurchaseDueDates::OneAtSight);
        return PostPurchaseDocument(draft, SupplierCreditNotePositions).has_value();
    });
}

// One of two invoices of one number and date removed, or revised: their due dates stay as they
// are, and the word on which to update by hand, said once the unit is committed, is never said
// for a removal or revision that a failed write rolled back (only the failure's two boxes are).
TEST_F(PurchaseFaults, ARemovalLeavingDueDatesToDeleteByHandSaysSoOnlyWhenDone)
{
    failEachWriteOnTwoInvoicesOfOneNumber(
        [](const LoadedPurchase& loaded) { return RemovePurchaseDocument(loaded, RevisedPurchaseInvoicePositions); });
}

TEST_F(PurchaseFaults, ARevisionLeavingDueDatesToUpdateByHandSaysSoOnlyWhenDone)
{
    failEachWriteOnTwoInvoicesOfOneNumber([](const LoadedPurchase& loaded) {
        PurchaseDraft draft = PurchaseFixture::raisedPurchase(loaded, PurchaseDueDates::FromTerms);
        return ReplacePurchaseDocument(loaded, draft, RevisedPurchaseInvoicePositions).has_value();
    });
}

} // namespace
