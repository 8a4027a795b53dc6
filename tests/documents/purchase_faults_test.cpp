// A write that fails anywhere in the posting, the replacement or the removal of a purchase invoice
// leaves every archive as it was, the protocol counter included, and is reported once.
#include "PurchaseFixture.h"

#include "support/FaultyDisk.h"

#include <memory>
#include <sqlite3.h>

namespace {

// Each run starts on fresh books holding one posted invoice (entry 1, protocol 1); `operation`
// is tried once to count its writes and syncs, and again on fresh books with each failing in turn.
void failEachWrite(const std::function<bool(const LoadedPurchase&)>& operation)
{
    ScriptedMessagePresenter boxes;
    FaultyDisk disk;
    const auto books = [&] {
        auto fresh = std::make_unique<DocumentFixture::Books>();
        DocumentFixture::putBooks();
        PurchaseFixture::putPurchaseBooks();
        PurchaseDraft first = PurchaseFixture::invoice("1");
        EXPECT_TRUE(PostPurchaseDocument(first, PurchaseInvoicePositions));
        return fresh;
    };
    int writes = 0;
    {
        const auto counted = books();
        const auto loaded = LoadPurchaseDocument(QStringLiteral("1"), RevisedPurchaseInvoicePositions);
        ASSERT_TRUE(loaded);
        disk.countWrites();
        ASSERT_TRUE(operation(*loaded));
        writes = disk.writesCounted();
    }
    ASSERT_GT(writes, 10);
    for (const int code : {SQLITE_FULL, SQLITE_IOERR}) {
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE(QStringLiteral("fault %1 at write %2 of %3").arg(code).arg(n).arg(writes).toStdString());
            const auto fresh = books();
            const auto loaded = LoadPurchaseDocument(QStringLiteral("1"), RevisedPurchaseInvoicePositions);
            ASSERT_TRUE(loaded);
            const QStringList before = PurchaseFixture::purchaseDumps();
            boxes.shown.clear();
            disk.failWrite(n, code);
            EXPECT_FALSE(operation(*loaded));
            disk.failWrite(0, SQLITE_OK);
            EXPECT_EQ(PurchaseFixture::purchaseDumps(), before);
            EXPECT_EQ(ChosenCompany::counterValue("prot1"), 1);
            ASSERT_EQ(boxes.shown.size(), 2u);  // the disk's box and the call's report
            EXPECT_TRUE(boxes.shown[1].text.startsWith(QStringLiteral("Errore: "))) << boxes.shown[1].text.toStdString();
            EXPECT_EQ(DocumentFixture::loggedReports(), 1);
        }
    }
}

class PurchaseFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::VatCodeArchive), ArchiveDefs::VatCodeArchive), 0);
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle), 0);
        DocumentFixture::putVatCodes();
    }
    void TearDown() override { VmxClose(VatCodeArchive.Handle); }

    TempDataDir dir;
};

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

} // namespace
