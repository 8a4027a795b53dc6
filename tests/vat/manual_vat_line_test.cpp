// Lines written by hand into the VAT registers, and deferred-VAT records with them or alone: the
// records as the registers keep them, the refusals that write nothing, and a write failing at any
// point leaving every archive as it was, reported once.
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveDump.h"
#include "core/isam/StatusReport.h"
#include "support/ChartEntries.h"
#include "support/ChosenCompany.h"
#include "support/FaultyDisk.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"
#include "vat/ManualVatLine.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

const std::initializer_list<ArchiveDefinition> Written{ArchiveDefs::CounterArchive, ArchiveDefs::PurchaseVatRegister,
                                                      ArchiveDefs::SalesVatRegister, ArchiveDefs::ReceiptsVatRegister,
                                                      ArchiveDefs::DeferredVatArchive};

// Company "AB", year 2011: a customer, a supplier, an agent, two VAT codes and empty counters.
struct Books {
    TempDataDir dir;
    ChosenCompany chosen{"AB",
                         "2011",
                         {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::PurchaseVatRegister,
                          ArchiveDefs::SalesVatRegister, ArchiveDefs::ReceiptsVatRegister, ArchiveDefs::DeferredVatArchive}};
    Books()
    {
        EXPECT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::VatCodeArchive), ArchiveDefs::VatCodeArchive), 0);
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle), 0);
        putVatCode("01", 22);
        putVatCode("05", 0);
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{{.code = "00100", .name = "Società Forlì", .level = "c"},
                                                                         {.code = "00200", .name = "Fornitore Srl", .level = "f"},
                                                                         {.code = "00300", .name = "Agente Rossi", .level = "ag"}})
            EXPECT_TRUE(PutChartEntry(entry));
        for (const char* counter : {"mc", "ia", "iv", "ic", "is"})
            EXPECT_TRUE(ChosenCompany::putCounter(QLatin1String(counter), 0));
    }
    ~Books() { VmxClose(VatCodeArchive.Handle); }
    static void putVatCode(const char* code, double rate)
    {
        VatCodeRecord vat;
        vat.Code = QLatin1String(code);
        vat.Rate = rate;
        EXPECT_EQ(VmxPut(VatCodeArchive.Handle, QLatin1String(code), vat, WriteMode::Write), 0);
    }
};

QStringList records(const ArchiveDefinition& def)
{
    QStringList lines;
    EXPECT_EQ(archive_dump::dump(ArchiveFullName(def), lines), 0);
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}

QStringList dumps()
{
    QStringList all;
    for (const ArchiveDefinition& def : Written)
        all += records(def);
    return all;
}

int loggedReports()
{
    QFile log(EventLogPath());
    return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("Errore: ")) : 0;
}

template <class R> R recordAt(const ArchiveDefinition& def, const QString& key)
{
    ArchiveHandle handle = 0;
    EXPECT_EQ(VmxOpen(ArchiveFullName(def), 0, 3, handle), 0);
    R record;
    QString indexKey, primaryKey;
    EXPECT_EQ(VmxGet(handle, 0, ReadMode::Equal, key, indexKey, primaryKey, record), 0) << key.toStdString();
    VmxClose(handle);
    return record;
}

ManualVatLine salesLine()
{
    return {.kind = ManualRegister::Sales,
            .vatRegister = QStringLiteral("2"),
            .registrationDate = QStringLiteral("10/02/2011"),
            .documentNumber = 15,
            .documentDate = QStringLiteral("03/02/2011"),
            .protocol = 0,
            .partyName = QStringLiteral("Società Forlì"),
            .taxable = Money::fromDouble(1000),
            .vatCode = QStringLiteral("01"),
            .vat = Money::fromDouble(220),
            .deferredVat = true};
}

class ManualVatLineTest : public ::testing::Test {
protected:
    Books books;
    ScriptedMessagePresenter boxes;
};

TEST_F(ManualVatLineTest, SalesLineWithItsDeferredRecord)
{
    ASSERT_EQ(RegisterManualVatLine(salesLine()), ManualVatResult::Written);
    const auto line = recordAt<SalesVatRecord>(ArchiveDefs::SalesVatRegister, QStringLiteral(" 1"));
    EXPECT_EQ(line.Month, "02");
    EXPECT_EQ(line.DocumentNumber, "00015");
    EXPECT_EQ(line.DocumentDate, "03/02/2011");
    EXPECT_EQ(line.CustomerCode, "00100");
    EXPECT_EQ(line.VatRate, " 22");
    EXPECT_EQ(line.VatAmount, 220);
    EXPECT_EQ(line.RegisterAndNumber, "200015");
    EXPECT_EQ(line.RegistrationDate, "10/02/2011");
    const auto deferred = recordAt<DeferredVatRecord>(ArchiveDefs::DeferredVatArchive, QStringLiteral("00000001"));
    EXPECT_EQ(deferred.InvoiceKey, "20001520110203");
    EXPECT_EQ(deferred.DocumentNumber, "00015");
    EXPECT_EQ(deferred.DocumentDate, "20110203");
    EXPECT_EQ(deferred.CustomerCode, "00100");
    EXPECT_TRUE(deferred.CollectionDate.isEmpty());
    EXPECT_EQ(deferred.InvoiceTotal, 1220);
    EXPECT_EQ(ChosenCompany::counterValue("iv"), 1);
    EXPECT_EQ(ChosenCompany::counterValue("is"), 1);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ManualVatLineTest, PurchasesTakingsAndTheRecordAlone)
{
    ManualVatLine purchase = salesLine();
    purchase.kind = ManualRegister::Purchases;
    purchase.protocol = 12;
    purchase.partyName = QStringLiteral("Agente Rossi");  // an agent counts as a supplier
    ASSERT_EQ(RegisterManualVatLine(purchase), ManualVatResult::Written);
    const auto bought = recordAt<PurchaseVatRecord>(ArchiveDefs::PurchaseVatRegister, QStringLiteral(" 1"));
    EXPECT_EQ(bought.Protocol, "00012");
    EXPECT_EQ(bought.DocumentNumber, "000015");
    EXPECT_EQ(bought.SupplierCode, "00300");
    EXPECT_EQ(bought.RegisterAndProtocol, "200012");

    ManualVatLine takings = salesLine();
    takings.kind = ManualRegister::Takings;
    takings.partyName.clear();
    takings.vatCode = QStringLiteral("05");
    takings.vat = Money();
    ASSERT_EQ(RegisterManualVatLine(takings), ManualVatResult::Written);
    const auto taken = recordAt<ReceiptsVatRecord>(ArchiveDefs::ReceiptsVatRegister, QStringLiteral(" 1"));
    EXPECT_EQ(taken.Month, "02");
    EXPECT_EQ(taken.Date, "20110203");
    EXPECT_EQ(taken.VatRate, " 0");
    EXPECT_EQ(taken.RegisterAndNumber, "200015");

    ManualVatLine alone = salesLine();
    alone.kind = ManualRegister::DeferredOnly;
    alone.documentNumber = 17;
    alone.documentDate = QStringLiteral("05/03/2010");
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("is"), 4));
    ASSERT_EQ(RegisterManualVatLine(alone), ManualVatResult::Written);
    const auto record = recordAt<DeferredVatRecord>(ArchiveDefs::DeferredVatArchive, QStringLiteral("00000005"));
    EXPECT_EQ(record.InvoiceKey, "20001720100305");
    EXPECT_EQ(record.DocumentNumber, "17");
    EXPECT_EQ(record.VatRegister, "2");
    EXPECT_TRUE(records(ArchiveDefs::SalesVatRegister).isEmpty());
    EXPECT_TRUE(boxes.shown.empty());
}

// A name or code gone from its archive since it was typed, or a party the register does not take:
// nothing is written, nothing is reported.
TEST_F(ManualVatLineTest, RefusalsWriteNothing)
{
    struct Case {
        ManualRegister kind;
        const char* name;
        const char* code;
        ManualVatResult result;
    };
    const QStringList before = dumps();
    for (const Case& c : {Case{ManualRegister::Sales, "Nessuno", "01", ManualVatResult::PartyMissing},
                          Case{ManualRegister::Sales, "Fornitore Srl", "01", ManualVatResult::PartyMissing},
                          Case{ManualRegister::Purchases, "Società Forlì", "01", ManualVatResult::PartyMissing},
                          Case{ManualRegister::DeferredOnly, "Agente Rossi", "01", ManualVatResult::PartyMissing},
                          Case{ManualRegister::Sales, "Società Forlì", "99", ManualVatResult::VatCodeMissing},
                          Case{ManualRegister::Takings, "", "99", ManualVatResult::VatCodeMissing}}) {
        ManualVatLine line = salesLine();
        line.kind = c.kind;
        line.protocol = 1;
        line.partyName = QString::fromUtf8(c.name);
        line.vatCode = QLatin1String(c.code);
        EXPECT_EQ(RegisterManualVatLine(line), c.result) << c.name << " " << c.code;
    }
    EXPECT_EQ(dumps(), before);
    EXPECT_TRUE(boxes.shown.empty());
}

// Another copy took the next keys: the counters move on to free ones.
TEST_F(ManualVatLineTest, TakenKeysMoveOn)
{
    ASSERT_EQ(RegisterManualVatLine(salesLine()), ManualVatResult::Written);
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("iv"), 0));
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("is"), 0));
    ASSERT_EQ(RegisterManualVatLine(salesLine()), ManualVatResult::Written);
    EXPECT_EQ(records(ArchiveDefs::SalesVatRegister).size(), 2);
    EXPECT_EQ(records(ArchiveDefs::DeferredVatArchive).size(), 2);
    EXPECT_EQ(ChosenCompany::counterValue("iv"), 2);
    EXPECT_EQ(ChosenCompany::counterValue("is"), 2);
}

TEST(ManualVatLineFaults, AnyWriteFailingLeavesEverythingAsItWas)
{
    ScriptedMessagePresenter boxes;
    FaultyDisk disk;
    for (const ManualRegister kind : {ManualRegister::Sales, ManualRegister::Purchases, ManualRegister::Takings, ManualRegister::DeferredOnly}) {
        ManualVatLine line = salesLine();
        line.kind = kind;
        line.protocol = 3;
        if (kind == ManualRegister::Purchases)
            line.partyName = QStringLiteral("Fornitore Srl");
        int writes = 0;
        {
            Books books;
            disk.countWrites();
            ASSERT_EQ(RegisterManualVatLine(line), ManualVatResult::Written);
            writes = disk.writesCounted();
        }
        ASSERT_GT(writes, 2);
        for (const int code : {SQLITE_FULL, SQLITE_IOERR}) {
            for (int n = 1; n <= writes; ++n) {
                SCOPED_TRACE(QStringLiteral("register %1, fault %2 at write %3 of %4").arg(int(kind)).arg(code).arg(n).arg(writes).toStdString());
                Books books;
                const QStringList before = dumps();
                boxes.shown.clear();
                disk.failWrite(n, code);
                EXPECT_EQ(RegisterManualVatLine(line), ManualVatResult::Failed);
                disk.failWrite(0, SQLITE_OK);
                EXPECT_EQ(dumps(), before);
                ASSERT_EQ(boxes.shown.size(), 2u);  // the disk's box and the call's report
                EXPECT_TRUE(boxes.shown[1].text.startsWith(QStringLiteral("Errore: "))) << boxes.shown[1].text.toStdString();
                EXPECT_EQ(loggedReports(), 1);
            }
        }
    }
}

} // namespace
