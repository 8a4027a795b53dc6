// The collection of deferred-VAT invoices: the list of the invoices still to collect, the four
// lines, the record stamped and the invoice's open items settled in one unit; an invoice another
// copy collected or removed meanwhile refused; and the cancellation of such a collection from the
// journal review, whole or not at all.
#include "CollectionFixture.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/counters/CounterKeys.h"
#include "core/dates/ItalianNames.h"
#include "core/dates/MonthNames.h"
#include "documents/DeferredVatCollection.h"
#include "documents/DeferredVatCollectionPositions.h"
#include "journal/JournalPosting.h"
#include "journal/EntryCancellation.h"
#include "support/FaultyDisk.h"

#include <memory>
#include <sqlite3.h>

namespace {

class DeferredVatCollection : public CollectionFixture {
public:
    static void putBooks()
    {
        CollectionFixture::putBooks();
        // Invoice 12 of register 2 on the same day, and an instalment of invoice 12 settled already.
        PutScheduleItems(ScheduleKind::CustomerRemittance, {item("00000006", "200012", "20110315", "00100", 300, "20110430"),
                                                            item("00000007", "100012", "20110315", "00100", 10, "20110330")});
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("is"), 0));
        KeepArchiveOpen(ArchiveDefs::DeferredVatArchive);
        putRecord("00000001", "00012", "20110315", "00100", 220, 1220);
        putRecord("00000002", "00015", "20110310", "00103", 0, 100);
        putRecord("00000003", "00020", "20110301", "00100", 22, 122, "20110401");
        KeepArchiveOpen(ArchiveDefs::CustomerRemittanceSchedule);
        QString indexKey, key;
        CustomerRemittanceDueRecord settled;
        ASSERT_EQ(VmxGet(CustomerRemittanceSchedule.Handle, 0, ReadMode::Equal, QStringLiteral("00000007"), indexKey, key, settled), 0);
        settled.SettlementDate = QStringLiteral("20110330");
        ASSERT_EQ(VmxPut(CustomerRemittanceSchedule.Handle, key, settled, WriteMode::Replace), 0);
    }
    static void putRecord(const char* key, const char* number, const char* date, const char* customer, double vat, double total,
                          const char* collected = "", const char* vatRegister = "1")
    {
        DeferredVatRecord record;
        record.InvoiceKey = QLatin1String(vatRegister) + QLatin1String(number) + QLatin1String(date);
        record.DocumentNumber = QLatin1String(number);
        record.DocumentDate = QLatin1String(date);
        record.VatRegister = QLatin1String(vatRegister);
        record.CustomerCode = QLatin1String(customer);
        record.VatTotal = vat;
        record.InvoiceTotal = total;
        record.CollectionDate = QLatin1String(collected);
        ASSERT_EQ(VmxPut(DeferredVatArchive.Handle, QLatin1String(key), record, WriteMode::Write), 0);
    }
    static DeferredVatCollectionInput input(const char* key = "00000001", const char* counter = "Cassa")
    {
        return {QLatin1String(key), QStringLiteral("10/04/2011"), QStringLiteral("Incasso fattura"), QString::fromUtf8(counter)};
    }
    static QStringList all()
    {
        return dumps() + DocumentFixture::records(ArchiveDefs::DeferredVatArchive);
    }
    // The journal's lines as "account debit credit | document number date | reference | 12 | 13 14 15 16".
    static QStringList journalLines()
    {
        QStringList lines;
        for (const QString& record : DocumentFixture::records(ArchiveDefs::JournalArchive)) {
            const QStringList m = record.split(QStringLiteral(" | "));
            lines << QStringLiteral("%1 %2 %3 | %4 %5 | %6 | %7 | %8 %9 %10 %11")
                         .arg(m[5], m[6], m[7], m[2], m[3], m[10], m[12], m[13], m[14], m[15], m[16]);
        }
        return lines;
    }
    // Entry 1, a collection, cancelled from the journal review (answered Yes), its lines gone: the
    // deferred-VAT records left.
    QStringList cancelFirstEntry()
    {
        boxes.queueAnswer(MessageResult::Yes);
        SelectedEntryNumber = QStringLiteral("1");
        CancelDeferredVatCollection();
        EXPECT_TRUE(DocumentFixture::records(ArchiveDefs::JournalArchive).isEmpty());
        return DocumentFixture::records(ArchiveDefs::DeferredVatArchive);
    }
    void SetUp() override { putBooks(); }
};

TEST_F(DeferredVatCollection, AnInvoiceIsCollectedWithItsRecordAndItsInstalments)
{
    const std::vector<PendingDeferredVatLine> listed = PendingDeferredVatInvoices();
    ASSERT_EQ(listed.size(), 2u);
    // In document-date order; the collected invoice is not listed.
    EXPECT_EQ(listed[0].text.toStdString(), std::string("1    15 10/03/2011 Rossi Spa                              100,00          00000002"));
    EXPECT_EQ(listed[1].text.toStdString(), std::string("1    12 15/03/2011 Società Forlì                        1.220,00          00000001"));
    EXPECT_EQ(listed[1].text.size(), 82);
    EXPECT_EQ(DeferredVatKeyOfLine(listed[1].text), listed[1].key);
    // A credit note of the customer's under the invoice's register, number and date: its due date
    // is below 0, no instalment of the invoice.
    PutScheduleItems(ScheduleKind::CustomerRemittance, {item("00000008", "100012", "20110315", "00100", -50, "20110315")});

    const auto outcome = CollectDeferredVatInvoice(input(), DeferredVatCollectionSites);
    ASSERT_TRUE(outcome.posted);
    EXPECT_EQ(journalLines(), QStringList({"00030 1220 0 | 000012 20110315 | 0003020110315000012 | 20110410000012 | if  2 ",
                                           "00100 0 1220 | 000012 20110315 | 0010020110315000012 | 20110410000012 | if  2 ",
                                           "00025 220 0 | 000012 20110315 | 0002520110315000012 | 20110410000012 | if  2 ",
                                           "00012 0 220 | 000012 20110315 | 0001220110315000012 | 20110410000012 | if  2 "}));
    const QStringList records = DocumentFixture::records(ArchiveDefs::DeferredVatArchive);
    EXPECT_TRUE(records[0].contains(QStringLiteral("| 20110315 | 1 | 00100 | 20110410 |"))) << records[0].toStdString();
    // Both open instalments settled; the other register's item, the credit note's and the settled
    // one keep theirs.
    QStringList settled;
    for (const QString& item : DocumentFixture::records(ArchiveDefs::CustomerRemittanceSchedule))
        settled << item.section(QStringLiteral(" | "), 0, 0) + u' ' + item.section(QStringLiteral(" | "), 6, 6);
    EXPECT_EQ(settled, QStringList({"00000001 20110410", "00000002 20110410", "00000003 ", "00000004 ", "00000005 ",
                                    "00000006 ", "00000007 20110330", "00000008 "}));
    EXPECT_EQ(PendingDeferredVatInvoices().size(), 1u);
    EXPECT_TRUE(boxes.shown.empty());

    // An invoice without VAT still gives four lines.
    ASSERT_TRUE(CollectDeferredVatInvoice(input("00000002"), DeferredVatCollectionSites).posted);
    const QStringList lines = journalLines();
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("00025 0 0 | 000015 20110310")));
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("00012 0 0 | 000015 20110310")));
}

// The collection's lines carry no register; its cancellation still reopens the invoice it collected,
// told by its customer and total from another register's invoice of the same number and date
// collected the same day, which stays collected.
TEST_F(DeferredVatCollection, TheCancellationReopensTheInvoiceItCollected)
{
    putRecord("00000004", "00012", "20110315", "00103", 90, 500, "", "2");
    putRecord("00000001", "00012", "20110315", "00100", 220, 1220, "20110410");
    ASSERT_TRUE(CollectDeferredVatInvoice(input("00000004"), DeferredVatCollectionSites).posted);
    for (const QString& line : journalLines())
        EXPECT_TRUE(line.endsWith(QStringLiteral("| if  2 "))) << line.toStdString();
    const QStringList records = cancelFirstEntry();
    ASSERT_EQ(records.size(), 4);
    EXPECT_TRUE(records[0].contains(QStringLiteral("| 1 | 00100 | 20110410 |"))) << records[0].toStdString();
    EXPECT_TRUE(records[3].contains(QStringLiteral("| 2 | 00103 |  |"))) << records[3].toStdString();
}

// A collection an earlier version posted carries the invoice's register in its lines: that register
// tells the invoice it collected from another register's invoice of the same number, date, customer
// and total collected the same day, which stays collected.
TEST_F(DeferredVatCollection, ACollectionWhoseLinesCarryTheRegisterReopensThatRegistersInvoice)
{
    putRecord("00000004", "00012", "20110315", "00100", 220, 1220, "", "2");
    putRecord("00000001", "00012", "20110315", "00100", 220, 1220, "20110410");
    ASSERT_TRUE(CollectDeferredVatInvoice(input("00000004"), DeferredVatCollectionSites).posted);
    ArchiveHandle journal = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
    for (int number = 1; number <= 4; ++number) {
        QString indexKey, key;
        JournalLineRecord line;
        ASSERT_EQ(VmxGet(journal, 0, ReadMode::Equal, EightDigitKey(number), indexKey, key, line), 0);
        line.VatRegister = QStringLiteral("2");
        ASSERT_EQ(VmxPut(journal, key, line, WriteMode::Replace), 0);
    }
    VmxClose(journal);
    for (const QString& line : journalLines())
        ASSERT_TRUE(line.endsWith(QStringLiteral("| if 2 2 "))) << line.toStdString();
    const QStringList records = cancelFirstEntry();
    ASSERT_EQ(records.size(), 4);
    EXPECT_TRUE(records[0].contains(QStringLiteral("| 1 | 00100 | 20110410 |"))) << records[0].toStdString();
    EXPECT_TRUE(records[3].contains(QStringLiteral("| 2 | 00100 |  |"))) << records[3].toStdString();
}

// A collection dated into a month settled for good is refused, nothing written; a collection of a
// month settled since cannot be cancelled either.
TEST_F(DeferredVatCollection, AMonthSettledForGoodTakesNoCollectionAndKeepsItsOwn)
{
    for (int month = 1; month <= 12; ++month)
        MonthNames[month] = QString::fromUtf8(ItalianMonthNames[month - 1]);
    ASSERT_TRUE(CollectDeferredVatInvoice(input("00000001"), DeferredVatCollectionSites).posted);  // 10/04
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("liqiva"), 0, QStringLiteral("06")));
    const QString settled = QStringLiteral("La liquidazione iva è stata stampata in definitiva al mese di Giugno: il mese di Aprile è chiuso. ");

    const QStringList before = all();
    const auto outcome = CollectDeferredVatInvoice(input("00000002"), DeferredVatCollectionSites);
    EXPECT_FALSE(outcome.posted);
    EXPECT_FALSE(outcome.invoiceGone);
    EXPECT_EQ(all(), before);
    SelectedEntryNumber = QStringLiteral("1");
    CancelDeferredVatCollection();
    EXPECT_EQ(all(), before);
    ASSERT_EQ(boxes.shown.size(), 2u);  // the refusal, the cancellation's refusal before its question
    EXPECT_EQ(boxes.shown[0].text, settled + QStringLiteral("Inserire una data di registrazione in un periodo aperto."));
    EXPECT_EQ(boxes.shown[1].text, settled + QStringLiteral("Le registrazioni di un periodo chiuso non possono essere annullate."));
}

// Collected or removed by another copy after the list was read, or with a counter-account no
// longer in the chart: refused with a message, nothing written.
TEST_F(DeferredVatCollection, AnInvoiceNoLongerPendingOrAnUnknownAccountWritesNothing)
{
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        const char* counter;
        bool gone;
        QString message;
    };
    const std::vector<Case> cases{
        {"collected meanwhile", [] { putRecord("00000001", "00012", "20110315", "00100", 220, 1220, "20110405"); }, "Cassa", true,
         DeferredVatInvoiceGoneText()},
        {"removed meanwhile", [] { ASSERT_EQ(VmxDelete(DeferredVatArchive.Handle, QStringLiteral("00000001")), 0); }, "Cassa", true,
         DeferredVatInvoiceGoneText()},
        {"an unknown counter-account", [] {}, "Banca", false, AccountNoLongerRegisteredText(QStringLiteral("Banca"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Books fresh;
        putBooks();
        c.meanwhile();
        const QStringList before = all();
        boxes.shown.clear();
        const auto outcome = CollectDeferredVatInvoice(input("00000001", c.counter), DeferredVatCollectionSites);
        EXPECT_FALSE(outcome.posted);
        EXPECT_EQ(outcome.invoiceGone, c.gone);
        EXPECT_EQ(all(), before);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.message);
    }
}

// A write that fails anywhere leaves every archive as it was, reported once: in the collection,
// and in its cancellation from the journal review, which leaves the record collected.
TEST_F(DeferredVatCollection, TheCollectionAndItsCancellationAreWholeOrNothing)
{
    FaultyDisk disk;
    for (const bool cancellation : {false, true}) {
        SCOPED_TRACE(cancellation ? "cancellation" : "collection");
        const auto prepared = [&] {
            auto books = std::make_unique<Books>();
            putBooks();
            if (cancellation) {
                EXPECT_TRUE(CollectDeferredVatInvoice(input(), DeferredVatCollectionSites).posted);
                boxes.queueAnswer(MessageResult::Yes);
            }
            return books;
        };
        const auto run = [&] {
            if (!cancellation)
                return CollectDeferredVatInvoice(input(), DeferredVatCollectionSites).posted.has_value();
            SelectedEntryNumber = QStringLiteral("1");
            CancelDeferredVatCollection();
            return DocumentFixture::records(ArchiveDefs::JournalArchive).isEmpty();
        };
        int writes = 0;
        {
            const auto books = prepared();
            const QStringList collected = DocumentFixture::records(ArchiveDefs::DeferredVatArchive);
            disk.countWrites();
            ASSERT_TRUE(run());
            writes = disk.writesCounted();
            if (cancellation) {
                // The lines gone, the record pending again, the instalments still settled.
                QStringList pending = collected;
                pending[0].replace(QStringLiteral("| 20110410 |"), QStringLiteral("|  |"));
                EXPECT_EQ(DocumentFixture::records(ArchiveDefs::DeferredVatArchive), pending);
                EXPECT_EQ(DocumentFixture::records(ArchiveDefs::CustomerRemittanceSchedule).filter(QStringLiteral("20110410")).size(), 2);
            }
        }
        ASSERT_GT(writes, 5);
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE("failing write " + std::to_string(n));
            const auto books = prepared();
            const QStringList before = all();
            boxes.shown.clear();
            disk.failWrite(n, SQLITE_FULL);
            EXPECT_FALSE(run());
            disk.failWrite(0, SQLITE_OK);
            EXPECT_EQ(all(), before);
            EXPECT_EQ(DocumentFixture::loggedReports(), 1);
        }
    }
}

} // namespace
