// A write that fails anywhere in the posting, the replacement or the removal of an invoice leaves
// every archive as it was and is reported once; the caller is told that nothing was done.
#include "DocumentFixture.h"

#include "support/FaultyDisk.h"

#include <memory>
#include <sqlite3.h>

namespace {

// Each run starts on fresh books holding one posted invoice (entry 1, of `kind`); `operation` is
// tried once to count its writes and syncs, and again on fresh books with each of them failing in
// turn.
void failEachWrite(const std::function<bool(const LoadedDocument&)>& operation, const DocumentKind& kind = SalesInvoiceKind)
{
    ScriptedMessagePresenter boxes;
    FaultyDisk disk;
    const auto books = [&] {
        auto fresh = std::make_unique<DocumentFixture::Books>();
        DocumentFixture::putBooks();
        const DocumentRows rows = DocumentFixture::threeRows();
        EXPECT_TRUE(PostDocument(MakeDocumentDraft(kind, DocumentFixture::header(rows), rows), DeferredVatSalesInvoicePositions));
        return fresh;
    };
    int writes = 0;
    {
        const auto counted = books();
        const auto loaded = LoadDocument(QStringLiteral("1"), kind, DocumentFixture::Positions);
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
            const auto loaded = LoadDocument(QStringLiteral("1"), kind, DocumentFixture::Positions);
            ASSERT_TRUE(loaded);
            const QStringList before = DocumentFixture::dumps();
            boxes.shown.clear();
            disk.failWrite(n, code);
            EXPECT_FALSE(operation(*loaded));
            disk.failWrite(0, SQLITE_OK);
            EXPECT_EQ(DocumentFixture::dumps(), before);
            ASSERT_EQ(boxes.shown.size(), 2u);  // the disk's box and the call's report
            EXPECT_TRUE(boxes.shown[1].text.startsWith(QStringLiteral("Errore: "))) << boxes.shown[1].text.toStdString();
            EXPECT_EQ(DocumentFixture::loggedReports(), 1);
        }
    }
}

class DocumentFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::VatCodeArchive), ArchiveDefs::VatCodeArchive), 0);
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle), 0);
        DocumentFixture::putVatCodes();
    }
    void TearDown() override { VmxClose(VatCodeArchive.Handle); }

    TempDataDir dir;  // the VAT codes, open for the books of every run
};

TEST_F(DocumentFaults, AnInvoicePostsWholeOrNotAtAll)
{
    failEachWrite([](const LoadedDocument&) {
        return PostDocument(DocumentFixture::draft(DocumentFixture::threeRows(), "Rossi Spa", "13"), SalesInvoicePositions)
            .has_value();
    });
}

TEST_F(DocumentFaults, ARevisionReplacesWholeOrNotAtAll)
{
    failEachWrite([](const LoadedDocument& loaded) {
        DocumentRows rows = loaded.rows;
        rows[1].taxable = DocumentFixture::euros(300);
        rows[1].vat = DocumentFixture::euros(30);
        return ReplaceDocument(loaded, DocumentFixture::draft(rows), DocumentFixture::Positions).has_value();
    });
}

TEST_F(DocumentFaults, ARemovalRemovesWholeOrNotAtAll)
{
    failEachWrite([](const LoadedDocument& loaded) { return RemoveDocument(loaded, DocumentFixture::Positions); });
}

TEST_F(DocumentFaults, ADeferredVatInvoicePostsAndGoesWholeOrNotAtAll)
{
    failEachWrite(
        [](const LoadedDocument&) {
            return PostDocument(DocumentFixture::deferredDraft(DocumentFixture::threeRows(), "Rossi Spa", "13"),
                                DeferredVatSalesInvoicePositions)
                .has_value();
        },
        DeferredVatSalesInvoiceKind);
    failEachWrite([](const LoadedDocument& loaded) { return RemoveDocument(loaded, RevisedDeferredVatSalesInvoicePositions); },
                  DeferredVatSalesInvoiceKind);
}

} // namespace
