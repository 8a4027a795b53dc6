#pragma once

#include "DocumentFixture.h"
#include "support/QtPrinters.h"
#include "documents/PurchasePosting.h"
#include "documents/PurchasePositions.h"
#include "parties/StoredScheduleItems.h"

// Company "AB", year 2011, with the books a purchase document posts into: the purchase VAT and
// non-deductible VAT accounts, two cost accounts, a supplier paying in two remittances, one
// without terms and an agent; the VAT codes of the sales fixture (code "10" non-deductible).
class PurchaseFixture : public DocumentFixture {
public:
    // The purchase accounts, counters and archives, besides the sales books.
    static void putPurchaseBooks()
    {
        for (const ArchiveDefinition& def : {ArchiveDefs::PurchaseVatRegister, ArchiveDefs::SupplierSchedule})
            ASSERT_EQ(CreateArchive(ArchiveFullName(def), def), 0);
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {.code = "00004", .name = "Costi", .level = "m", .mastro = "00004"},
                 {.code = "00006", .name = "Debiti fornitori", .level = "cc", .mastro = "00002", .conto = "00006"},
                 {.code = "00007", .name = "Debiti agenti", .level = "cc", .mastro = "00002", .conto = "00007"},
                 {.code = "00010", .name = "Costi diversi", .level = "cc", .mastro = "00004", .conto = "00010"},
                 {.code = "00011", .name = "Iva acquisti", .level = "s", .mastro = "00002", .conto = "00008"},
                 {.code = "00014", .name = "Iva indetraibile", .level = "s", .mastro = "00004", .conto = "00010"},
                 {.code = "00200", .name = "Società Forlì Forniture", .level = "f", .paymentTerms = "Rimessa diretta 30/60 gg f.m."},
                 {.code = "00201", .name = "Acquisto merci", .level = "s", .mastro = "00004", .conto = "00010"},
                 {.code = "00202", .name = "Spese telefoniche", .level = "s", .mastro = "00004", .conto = "00010"},
                 {.code = "00203", .name = "Verdi Snc", .level = "f"},
                 {.code = "00204", .name = "Agente Neri", .level = "ag"}})
            ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
        for (const char* counter : {"ia", "prot1", "prot2", "scafornrd"})
            ASSERT_TRUE(ChosenCompany::putCounter(QLatin1String(counter), 0));
    }

    void SetUp() override
    {
        DocumentFixture::SetUp();
        putPurchaseBooks();
    }

    // Rows: "Acquisto merci" 1000 at 22 % and 200 at the non-deductible 22 %, "Spese telefoniche"
    // 500 at 10 %.
    static DocumentRows purchaseRows()
    {
        DocumentRows rows;
        rows[0] = {QStringLiteral("Acquisto merci"), euros(1000), QStringLiteral("01"), euros(220)};
        rows[1] = {QStringLiteral("Acquisto merci"), euros(200), QStringLiteral("10"), euros(44)};
        rows[2] = {QStringLiteral("Spese telefoniche"), euros(500), QStringLiteral("02"), euros(50)};
        return rows;
    }
    static DocumentHeader purchaseHeader(const DocumentRows& rows, const char* supplier = "Società Forlì Forniture",
                                         const char* number = "77")
    {
        return {QStringLiteral("15/03/2011"), QStringLiteral("1"),  QLatin1String(number), QStringLiteral("10/03/2011"),
                QStringLiteral("Fattura acquisto"), QString::fromUtf8(supplier), DocumentTotal(rows)};
    }
    static PurchaseDraft invoice(const char* protocol, const DocumentRows& rows = purchaseRows(), bool toCost = false,
                                 const char* supplier = "Società Forlì Forniture", const char* number = "77")
    {
        return MakePurchaseDraft(purchaseHeader(rows, supplier, number), QLatin1String(protocol), rows, toCost, std::nullopt,
                                 PurchaseDueDates::FromTerms);
    }

    // `loaded` corrected: its telephone row raised to 600 at 10 %, its due dates as `dueDates` asks.
    static PurchaseDraft raisedPurchase(const LoadedPurchase& loaded, PurchaseDueDates dueDates)
    {
        DocumentRows rows = loaded.rows;
        rows[2].taxable = euros(600);
        rows[2].vat = euros(60);
        DocumentHeader header = loaded.header;
        header.total = DocumentTotal(rows);
        return MakePurchaseDraft(header, loaded.protocol, rows, false, std::nullopt, dueDates);
    }

    // The first open due date of the schedule (by due date) collected, or paid, whole by a collection
    // or payment chosen from the list: the schedule settles it, the journal's lines name it.
    static void collectFirst(bool payment)
    {
        putCash();
        const ScheduleKind kind = payment ? ScheduleKind::Supplier : ScheduleKind::CustomerRemittance;
        std::optional<ScheduleItem> first;
        ScanByDueDate(kind, QString(), [&](const ScheduleItem& item) {
            if (item.settlementDate.isEmpty())
                first = item;
            return !first;
        });
        ASSERT_TRUE(first);
        CollectionRows rows;
        rows[0] = {ScheduleInvoiceNumber(kind, first->reference), YmdToDate(first->documentDate), YmdToDate(first->dueDate),
                   DocumentAmountText(Money::fromDouble(first->amount)), {}, Money::fromDouble(first->amount), {}, *first};
        const CollectionHeader h{QStringLiteral("10/04/2011"), QStringLiteral("7"), QStringLiteral("10/04/2011"),
                                 payment ? QStringLiteral("Pagamento fattura") : QStringLiteral("Incasso fattura"),
                                 payment ? QStringLiteral("Società Forlì Forniture") : QStringLiteral("Società Forlì"),
                                 QStringLiteral("Cassa"), Money::fromDouble(first->amount)};
        ASSERT_TRUE(PostCollection(payment ? SupplierPayment() : CustomerCollection(), h, rows,
                                   payment ? SupplierPaymentPositions : CustomerCollectionPositions)
                        .posted);
    }

    // What the schedules hold open for the party, and what the journal says it owes (a customer's
    // debits less its credits, a supplier's credits less its debits).
    static Money scheduleOwes(const char* code)
    {
        Money open;
        for (const ScheduleKind kind : {ScheduleKind::CustomerRemittance, ScheduleKind::CustomerBankReceipt, ScheduleKind::Supplier}) {
            for (const QString& record : StoredScheduleItems(kind)) {
                const QStringList m = record.split(QStringLiteral(" | "));
                if (m[3] == QLatin1String(code) && m[6].isEmpty())
                    open += Money::fromDouble(m[4].toDouble());
            }
        }
        return open;
    }
    static Money journalOwes(const char* code, bool supplier)
    {
        const auto [debit, credit] = progressives(code);
        return supplier ? credit - debit : debit - credit;
    }
    static QStringList purchaseDumps()
    {
        QStringList all;
        for (const ArchiveDefinition& def : {ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive, ArchiveDefs::EntryRowArchive,
                                             ArchiveDefs::AccountArchive, ArchiveDefs::PurchaseVatRegister, ArchiveDefs::SupplierSchedule})
            all += records(def);
        return all;
    }
};
