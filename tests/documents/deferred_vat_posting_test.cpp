// Deferred-VAT sales invoices posted, revised and removed: the invoice's record in the company's
// deferred-VAT archive moves with its entry, and an invoice whose VAT was collected stays as it is.
#include "DocumentFixture.h"

#include "core/archives/ArchiveOpenClose.h"

namespace {

class DeferredVatPostings : public DocumentFixture {
protected:
    static constexpr const DocumentPositions& Revision = RevisedDeferredVatSalesInvoicePositions;

    // A record written by hand into the archive (as another year's counter, or a register
    // maintenance, would write it).
    static void putRecord(const char* key, const char* number, const char* date, const char* collected = "")
    {
        KeepArchiveOpen(ArchiveDefs::DeferredVatArchive);
        DeferredVatRecord record;
        record.DocumentNumber = QLatin1String(number);
        record.DocumentDate = QLatin1String(date);
        record.VatRegister = QStringLiteral("1");
        record.InvoiceKey = record.VatRegister + record.DocumentNumber + record.DocumentDate;
        record.CollectionDate = QLatin1String(collected);
        ASSERT_EQ(VmxPut(DeferredVatArchive.Handle, QLatin1String(key), record, WriteMode::Write), 0);
    }
    static QString pending(const char* key, const char* vat = "350", const char* total = "2050")
    {
        return QLatin1String(key) + QStringLiteral(" | 10001220110315 | 00012 | 20110315 | 1 | 00100 |  | 1700 | ") + QLatin1String(vat)
            + QStringLiteral(" | ") + QLatin1String(total) + QStringLiteral(" |  | 0 |  |  | 0 | 0");
    }
};

TEST_F(DeferredVatPostings, AnInvoicePostsItsVatOnTheDeferredAccountAndItsRecord)
{
    ASSERT_TRUE(PostDocument(deferredDraft(threeRows()), DeferredVatSalesInvoicePositions));
    EXPECT_TRUE(boxes.shown.empty());
    const QStringList journal = records(ArchiveDefs::JournalArchive);
    ASSERT_EQ(journal.size(), 4);
    for (const QString& line : journal)
        EXPECT_TRUE(line.endsWith(QStringLiteral(" | fv | 1 | 2 | "))) << line.toStdString();
    EXPECT_TRUE(journal[3].startsWith(QStringLiteral("00000004 | 20110315 | 000012 | 20110315 |  | 00025 | 0 | 350 | 1 | Fattura vendita | "
                                                     "0002520110315000012 | 0002520110315 | ")))
        << journal[3].toStdString();
    EXPECT_EQ(records(ArchiveDefs::SalesVatRegister).size(), 2);
    EXPECT_EQ(records(ArchiveDefs::CustomerRemittanceSchedule).size(), 2);
    EXPECT_EQ(records(ArchiveDefs::DeferredVatArchive), QStringList{pending("00000001")});
    EXPECT_EQ(ChosenCompany::counterValue("is"), 1);
    EXPECT_EQ(progressives("00025"), std::pair(Money(), euros(350)));
    EXPECT_EQ(progressives("00012"), std::pair(Money(), Money()));
}

// The archive holds every year of the company while "is" belongs to the year: a key another
// year's counter gave is passed over, and the counter follows the key taken.
TEST_F(DeferredVatPostings, AKeyAnotherYearTookMovesTheRecordOn)
{
    putRecord("00000001", "00012", "20100315");
    putRecord("00000002", "00013", "20100316");
    ASSERT_TRUE(PostDocument(deferredDraft(threeRows()), DeferredVatSalesInvoicePositions));
    const QStringList held = records(ArchiveDefs::DeferredVatArchive);
    ASSERT_EQ(held.size(), 3);
    EXPECT_EQ(held[2], pending("00000003"));
    EXPECT_EQ(ChosenCompany::counterValue("is"), 3);
}

// Ordinary and deferred-VAT invoices share one numbering per register.
TEST_F(DeferredVatPostings, OrdinaryAndDeferredInvoicesShareTheNumbers)
{
    ASSERT_TRUE(PostDocument(draft(threeRows()), SalesInvoicePositions));
    ASSERT_TRUE(PostDocument(deferredDraft(threeRows(), "Rossi Spa", "13"), DeferredVatSalesInvoicePositions));
    const QStringList before = dumps();
    EXPECT_FALSE(PostDocument(deferredDraft(threeRows(), "Bianchi Srl", "12"), DeferredVatSalesInvoicePositions));
    EXPECT_FALSE(PostDocument(draft(threeRows(), "Bianchi Srl", "13"), SalesInvoicePositions));
    EXPECT_EQ(dumps(), before);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Fattura già registrata"));
}

// A revision deletes the records of the invoice (its number, register and document date; another
// year's invoice of the same number stays) and writes the corrected invoice's under a new key; a
// removal deletes them.
TEST_F(DeferredVatPostings, ARevisionReplacesTheRecordAndARemovalDeletesIt)
{
    putRecord("00000005", "00012", "20100315");
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("is"), 5));
    ASSERT_TRUE(PostDocument(deferredDraft(threeRows()), DeferredVatSalesInvoicePositions));
    putRecord("00000007", "00012", "20110315");  // the same invoice twice, as a maintenance may leave it
    auto loaded = LoadDocument(QStringLiteral("1"), DeferredVatSalesInvoiceKind, Revision);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->deferredVat, (DeferredVatInvoice{QStringLiteral("1"), QStringLiteral("00012"), QStringLiteral("20110315")}));
    EXPECT_FALSE(loaded->deferredVatCollected);
    DocumentRows rows = loaded->rows;
    rows[2].vat = euros(100);
    DocumentDraft corrected = deferredDraft(rows);
    const auto replaced = ReplaceDocument(*loaded, corrected, Revision);
    ASSERT_TRUE(replaced);
    const QStringList held = records(ArchiveDefs::DeferredVatArchive);
    ASSERT_EQ(held.size(), 2);
    EXPECT_TRUE(held[0].startsWith(QStringLiteral("00000005 | 10001220100315 |")));
    // Key 7 was freed by the deletion before "is" gave it again.
    EXPECT_EQ(held[1], pending("00000007", "340", "2040"));

    loaded = LoadDocument(replaced->entryNumber, DeferredVatSalesInvoiceKind, Revision);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(RemoveDocument(*loaded, Revision));
    EXPECT_EQ(records(ArchiveDefs::DeferredVatArchive).size(), 1);
    EXPECT_TRUE(records(ArchiveDefs::JournalArchive).isEmpty());
    EXPECT_TRUE(records(ArchiveDefs::SalesVatRegister).isEmpty());
    EXPECT_EQ(progressives("00025"), std::pair(Money(), Money()));
    EXPECT_TRUE(boxes.shown.empty());
}

// An invoice whose VAT was collected is neither revised nor removed: found at loading, and again
// under the lock when the collection came after the window was opened.
TEST_F(DeferredVatPostings, ACollectedInvoiceStaysAsItIs)
{
    ASSERT_TRUE(PostDocument(deferredDraft(threeRows()), DeferredVatSalesInvoicePositions));
    const auto loaded = LoadDocument(QStringLiteral("1"), DeferredVatSalesInvoiceKind, Revision);
    ASSERT_TRUE(loaded);
    putRecord("00000001", "00012", "20110315", "20110420");
    EXPECT_TRUE(LoadDocument(QStringLiteral("1"), DeferredVatSalesInvoiceKind, Revision)->deferredVatCollected);
    const QStringList before = dumps();
    EXPECT_FALSE(ReplaceDocument(*loaded, deferredDraft(loaded->rows), Revision));
    EXPECT_FALSE(RemoveDocument(*loaded, Revision));
    EXPECT_EQ(dumps(), before);
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const auto& box : boxes.shown) {
        EXPECT_EQ(box.text, DeferredVatCollectedText);
        EXPECT_EQ(box.style, 48);
    }
}

} // namespace
