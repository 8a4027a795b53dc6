// A write that fails anywhere in the posting, the replacement or the removal of an invoice leaves
// every archive as it was and is reported once; the caller is told that nothing was done.
#include "EachWriteFailing.h"

#include "parties/StoredScheduleItems.h"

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

// An invoice a collection settled in part, revised with a higher total: the settled due date stays
// and the open one takes what is still owed, whole or not at all.
TEST_F(DocumentFaults, ARevisionOfAPartlySettledInvoiceReplacesWholeOrNotAtAll)
{
    const FaultBooks<LoadedDocument> books{
        [] {
            DocumentFixture::putBooks();
            EXPECT_TRUE(PostDocument(DocumentFixture::draft(DocumentFixture::threeRows()), SalesInvoicePositions));
            SettleScheduleItem(ScheduleKind::CustomerRemittance, QStringLiteral("00000001"), QStringLiteral("20110430"));
        },
        [] { return LoadDocument(QStringLiteral("1"), SalesInvoiceKind, DocumentFixture::Positions); },
        DocumentFixture::dumps};
    FailEachWrite<LoadedDocument>(books, [](const LoadedDocument& loaded) {
        DocumentRows rows = loaded.rows;
        rows[1].taxable = DocumentFixture::euros(300);
        rows[1].vat = DocumentFixture::euros(30);
        DocumentDraft corrected = DocumentFixture::draft(rows);
        corrected.dueDates.reset();
        const bool replaced = ReplaceDocument(loaded, corrected, DocumentFixture::Positions).has_value();
        if (replaced) {
            const QString tail = QStringLiteral(" |  |  |  |  | 0 | 0");
            EXPECT_EQ(DocumentFixture::records(ArchiveDefs::CustomerRemittanceSchedule),
                      (QStringList{"00000001 | 100012 | 20110315 | 00100 | 1025 | 20110430 | 20110430 | 0010020110430" + tail,
                                   "00000002 | 100012 | 20110315 | 00100 | 1135 | 20110531 |  | 0010020110531" + tail}));
        }
        return replaced;
    });
}

// An invoice whose 31/05 due date was moved by hand to 15/07 (or, lowered by hand to 300,00, given
// another customer), revised: its due dates left as they stand, made anew from the terms as the
// user asked, or the other customer's written; whole or not at all.
TEST_F(DocumentFaults, ARevisionOfDueDatesChangedByHandReplacesWholeOrNotAtAll)
{
    const auto moved = [](ScheduleItem& item) { item.dueDate = QStringLiteral("20110715"); };
    const auto lowered = [](ScheduleItem& item) { item.amount = 300; };
    const struct {
        const char* name;
        std::function<void(ScheduleItem&)> byHand;
        bool anew;
        const char* customer;
        QStringList after;  // the schedules once it went through: reference, amount, due date
    } cases[] = {
        {"left as they stand", moved, false, "Società Forlì", {"100012 1025 20110430", "100012 1025 20110715"}},
        {"made anew as asked", moved, true, "Società Forlì", {"100012 1025 20110430", "100012 1025 20110531"}},
        {"another customer", lowered, false, "Rossi Spa", {"100012 1025 20110430", "100012 1025 20110531"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FaultBooks<LoadedDocument> books{
            [&c] {
                DocumentFixture::putBooks();
                EXPECT_TRUE(PostDocument(DocumentFixture::draft(DocumentFixture::threeRows()), SalesInvoicePositions));
                RewriteStoredScheduleItem(ScheduleKind::CustomerRemittance, QStringLiteral("00000002"), c.byHand);
            },
            [] { return LoadDocument(QStringLiteral("1"), SalesInvoiceKind, DocumentFixture::Positions); },
            DocumentFixture::dumps};
        FailEachWrite<LoadedDocument>(books, [&c](const LoadedDocument& loaded) {
            DocumentDraft corrected = DocumentFixture::draft(loaded.rows, c.customer);
            corrected.dueDates->anew = c.anew;
            const bool replaced = ReplaceDocument(loaded, corrected, DocumentFixture::Positions).has_value();
            if (replaced) {
                QStringList after;
                for (const ScheduleKind kind : {ScheduleKind::CustomerRemittance, ScheduleKind::CustomerBankReceipt}) {
                    for (const QString& item : StoredScheduleItems(kind))
                        after << item.section(QStringLiteral(" | "), 1, 1) + u' ' + item.section(QStringLiteral(" | "), 4, 5).replace(QStringLiteral(" | "), QStringLiteral(" "));
                }
                after.sort();
                EXPECT_EQ(after, c.after);
            }
            return replaced;
        });
    }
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
