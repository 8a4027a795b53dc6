#pragma once

#include "DocumentFixture.h"
#include "documents/CollectionPositions.h"
#include "documents/CollectionPosting.h"
#include "parties/StoredScheduleItems.h"

// Company "AB", year 2011, with the books a collection or a payment posts into: besides the
// customers of the sales invoices, a cash account, the two discount accounts, a supplier and an
// agent, and open items of "Società Forlì" (two instalments of invoice 12, invoice 15 and a credit
// note), of "Rossi Spa" and of the supplier.
class CollectionFixture : public ::testing::Test {
public:
    static void putBooks()
    {
        putAccounts();
        putItems();
    }

    // The chart and the counters.
    static void putAccounts()
    {
        DocumentFixture::putBooks();
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {.code = "00004", .name = "Attività", .level = "m", .mastro = "00004"},
                 {.code = "00006", .name = "Debiti fornitori", .level = "cc", .mastro = "00002", .conto = "00006"},
                 {.code = "00007", .name = "Debiti agenti", .level = "cc", .mastro = "00002", .conto = "00007"},
                 {.code = "00010", .name = "Disponibilità liquide", .level = "cc", .mastro = "00004", .conto = "00010"},
                 {.code = "00015", .name = "Abbuoni su acquisti", .level = "s", .mastro = "00003", .conto = "00009"},
                 {.code = "00020", .name = "Abbuoni su vendite", .level = "s", .mastro = "00003", .conto = "00009"},
                 {.code = "00030", .name = "Cassa", .level = "s", .mastro = "00004", .conto = "00010"},
                 {.code = "00200", .name = "Fornitori Riuniti Srl", .level = "f"},
                 {.code = "00201", .name = "Agente Nord", .level = "ag"}})
            ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
    }

    static std::vector<ScheduleItem> customerItems()
    {
        return {item("00000001", "100012", "20110315", "00100", 610, "20110430"),
                item("00000002", "100012", "20110315", "00100", 610, "20110531"),
                item("00000003", "100015", "20110320", "00100", 100, "20110430"),
                item("00000004", "100003", "20110110", "00100", -50, "20110110"),
                item("00000005", "100020", "20110325", "00103", 500, "20110430")};
    }
    static std::vector<ScheduleItem> supplierItems()
    {
        return {item("00000001", "000123", "20110301", "00200", 100, "20110331"),
                item("00000002", "004567", "20110305", "00200", 250, "20110405"),
                item("00000003", "000077", "20110306", "00201", 80, "20110406")};
    }
    static void putItems()
    {
        PutScheduleItems(ScheduleKind::CustomerRemittance, customerItems());
        PutScheduleItems(ScheduleKind::Supplier, supplierItems());
    }
    // The customer's item under `key` as the fixture put it, as the list shows it when chosen.
    static ScheduleItem customerItem(const char* key)
    {
        for (const ScheduleItem& item : customerItems()) {
            if (item.key == QLatin1String(key))
                return item;
        }
        return {};
    }

    static ScheduleItem item(const char* key, const char* reference, const char* date, const char* account, double amount,
                             const char* due)
    {
        return {QLatin1String(key), QLatin1String(reference), QLatin1String(date), QLatin1String(account), amount, QLatin1String(due),
                {}, {}};
    }

    void SetUp() override { putBooks(); }

    static Money euros(double amount) { return Money::fromDouble(amount); }

    // A collection by "Società Forlì" into "Cassa", registered on 10/04/2011 (document 7 of the
    // same day).
    static CollectionHeader header(Money amount, const char* party = "Società Forlì", const char* description = "Incasso fattura")
    {
        return {QStringLiteral("10/04/2011"), QStringLiteral("7"),           QStringLiteral("10/04/2011"), QString::fromUtf8(description),
                QString::fromUtf8(party),     QStringLiteral("Cassa"), amount};
    }
    // A row as the window hands it: the amounts shown as typed, and, with `key`, the customer's
    // item chosen for it from the list.
    static CollectionRow row(const char* number, const char* date, const char* due, double amount, double discount = 0,
                             const char* key = "")
    {
        const auto shown = [](double value) { return value == 0 ? QString() : DocumentAmountText(Money::fromDouble(value)); };
        return {QLatin1String(number), QLatin1String(date),   QLatin1String(due), shown(amount), shown(discount),
                euros(amount),         euros(discount),       *key != 0 ? customerItem(key) : ScheduleItem{}};
    }

    static QStringList dumps()
    {
        QStringList all;
        for (const ArchiveDefinition& def : {ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive, ArchiveDefs::EntryRowArchive,
                                             ArchiveDefs::AccountArchive, ArchiveDefs::CustomerRemittanceSchedule,
                                             ArchiveDefs::SupplierSchedule})
            all += DocumentFixture::records(def);
        return all;
    }

    struct Books {
        TempDataDir dir;
        ChosenCompany chosen{"AB",
                             "2011",
                             {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                              ArchiveDefs::EntryRowArchive, ArchiveDefs::CustomerRemittanceSchedule, ArchiveDefs::SupplierSchedule}};
    };

    Books books;
    ScriptedMessagePresenter boxes;
};
