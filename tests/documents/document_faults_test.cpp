// A write that fails anywhere in the posting, the replacement or the removal of an invoice leaves
// every archive as it was and is reported once; the caller is told that nothing was done.
#include "EachWriteFailing.h"

namespace {

// Fresh books holding one posted invoice (entry 1, of `kind`).
void failEachWrite(const std::function<bool(const LoadedDocument&)>& operation, const DocumentKind& kind = SalesInvoiceKind)
{
    const FaultBooks<LoadedDocument> books{
        [&kind] {
            DocumentFixture::putBooks();
            const DocumentRows rows = DocumentFixture::threeRows();
            EXPECT_TRUE(PostDocument(MakeDocumentDraft(kind, DocumentFixture::header(rows), rows), DeferredVatSalesInvoicePositions));
        },
        [&kind] { return LoadDocument(QStringLiteral("1"), kind, DocumentFixture::Positions); },
        DocumentFixture::dumps};
    FailEachWrite<LoadedDocument>(books, operation);
}

class DocumentFaults : public FaultsTest {};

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
