// Lines written by hand into the VAT registers, and deferred-VAT records with them or alone: the
// records as the registers keep them, the refusals that write nothing, and a write failing at any
// point leaving every archive as it was, reported once.
#include "VatBooks.h"

#include "core/dates/ItalianNames.h"
#include "core/dates/MonthNames.h"
#include "support/FaultyDisk.h"
#include "support/ScriptedMessages.h"

#include <sqlite3.h>

namespace {

// These tests build a manual line from `VatBooks::salesLine()`, change a few fields, hand it to
// `RegisterManualVatLine`, and compare the result with what is left on disk. `recordAt` reads a
// record back by its key on index 0 through a handle of its own, so the tests check what was
// stored, not what the call held in memory. Refusals and failures are judged by comparing
// `VatBooks::dumps()` taken before and after, along with the boxes shown. Counters set with
// `putCounter` decide which keys, protocols and closed months a line meets, so they have to be set
// before the call.
template <class R> R recordAt(const ArchiveDefinition& def, const QString& key)
{
    ArchiveHandle handle = 0;
    EXPECT_EQ(VmxOpen(ArchiveFullName(def), 0, 3, handle), 0);
    R record;
    QString indexKey, primaryKey;
    // A fatal assertion cannot be used in a function that returns a value, so a missing key is
    // only noted here and a default record goes back; the field checks of the caller then fail as
    // well.
    EXPECT_EQ(VmxGet(handle, 0, ReadMode::Equal, key, indexKey, primaryKey, record), 0) << key.toStdString();
    VmxClose(handle);
    return record;
}

// GoogleTest builds a new fixture for each test, so counters and registers start afresh; that is
// why the first line of a test is expected under key " 1" or "00000001".
class ManualVatLineTest : public ::testing::Test {
protected:
    VatBooks books;
    ScriptedMessagePresenter boxes;
};

TEST_F(ManualVatLineTest, SalesLineWithItsDeferredRecord)
{
    ASSERT_EQ(RegisterManualVatLine(VatBooks::salesLine()), ManualVatResult::Written);
    const auto line = recordAt<SalesVatRecord>(ArchiveDefs::SalesVatRegister, QStringLiteral(" 1"));
    EXPECT_EQ(line.Month, "02");
    EXPECT_EQ(line.DocumentNumber, "00015");
    EXPECT_EQ(line.DocumentDate, "03/02/2011");
    EXPECT_EQ(line.CustomerCode, "00100");
    EXPECT_EQ(line.VatRate, " 22");
    EXPECT_EQ(line.VatAmount, 220);
    // The register number followed by the five-digit document number: register 2 and 00015 give
    // 200015.
    EXPECT_EQ(line.RegisterAndNumber, "200015");
    EXPECT_EQ(line.RegistrationDate, "10/02/2011");
    const auto deferred = recordAt<DeferredVatRecord>(ArchiveDefs::DeferredVatArchive, QStringLiteral("00000001"));
    // Register, number and the document date turned round to year, month, day: 2 + 00015 +
    // 20110203. The register line itself keeps its dates with slashes.
    EXPECT_EQ(deferred.InvoiceKey, "20001520110203");
    EXPECT_EQ(deferred.DocumentNumber, "00015");
    EXPECT_EQ(deferred.DocumentDate, "20110203");
    EXPECT_EQ(deferred.CustomerCode, "00100");
    EXPECT_TRUE(deferred.CollectionDate.isEmpty());
    // Taxable amount and VAT together: 1220 less the 220 of VAT leaves 1000.
    EXPECT_EQ(deferred.InvoiceTotal, 1220);
    EXPECT_EQ(ChosenCompany::counterValue("iv"), 1);
    EXPECT_EQ(ChosenCompany::counterValue("is"), 1);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ManualVatLineTest, PurchasesTakingsAndTheRecordAlone)
{
    ManualVatLine purchase = VatBooks::salesLine();
    purchase.kind = ManualRegister::Purchases;
    purchase.protocol = 12;
    purchase.partyName = QStringLiteral("Agente Rossi");  // an agent counts as a supplier
    ASSERT_EQ(RegisterManualVatLine(purchase), ManualVatResult::Written);
    const auto bought = recordAt<PurchaseVatRecord>(ArchiveDefs::PurchaseVatRegister, QStringLiteral(" 1"));
    EXPECT_EQ(bought.Protocol, "00012");
    // The purchases register pads the document number to six digits, where the sales register uses
    // five.
    EXPECT_EQ(bought.DocumentNumber, "000015");
    EXPECT_EQ(bought.SupplierCode, "00300");
    // Here the second part is the protocol, 00012, and not the supplier's document number 15.
    EXPECT_EQ(bought.RegisterAndProtocol, "200012");

    ManualVatLine takings = VatBooks::salesLine();
    takings.kind = ManualRegister::Takings;
    // Takings have no customer, so an empty name must not be refused as a missing party.
    takings.partyName.clear();
    takings.vatCode = QStringLiteral("05");
    takings.vat = Money();
    ASSERT_EQ(RegisterManualVatLine(takings), ManualVatResult::Written);
    const auto taken = recordAt<ReceiptsVatRecord>(ArchiveDefs::ReceiptsVatRegister, QStringLiteral(" 1"));
    EXPECT_EQ(taken.Month, "02");
    EXPECT_EQ(taken.Date, "20110203");
    // The rate is a blank followed by the bare number, not a fixed width: " 22" for the sales
    // line, " 0" here.
    EXPECT_EQ(taken.VatRate, " 0");
    EXPECT_EQ(taken.RegisterAndNumber, "200015");

    ManualVatLine alone = VatBooks::salesLine();
    alone.kind = ManualRegister::DeferredOnly;
    alone.documentNumber = 17;
    alone.documentDate = QStringLiteral("05/03/2010");
    // Setting the counter to 4 fixes the next deferred key at 00000005, whatever the two lines
    // registered before have left in it.
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("is"), 4));
    ASSERT_EQ(RegisterManualVatLine(alone), ManualVatResult::Written);
    const auto record = recordAt<DeferredVatRecord>(ArchiveDefs::DeferredVatArchive, QStringLiteral("00000005"));
    EXPECT_EQ(record.InvoiceKey, "20001720100305");
    // A record registered alone keeps its number unpadded, while the one written with a sales line
    // holds "00015"; the invoice key pads it in both cases.
    EXPECT_EQ(record.DocumentNumber, "17");
    EXPECT_EQ(record.VatRegister, "2");
    EXPECT_TRUE(VatBooks::records(ArchiveDefs::SalesVatRegister).isEmpty());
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
    const QStringList before = VatBooks::dumps();
    // A party that exists is still refused when it is of the wrong sort: a supplier for sales, a
    // customer for purchases, an agent for a deferred record alone. The last case has no name and
    // still gets as far as the VAT code check.
    for (const Case& c : {Case{ManualRegister::Sales, "Nessuno", "01", ManualVatResult::PartyMissing},
                          Case{ManualRegister::Sales, "Fornitore Srl", "01", ManualVatResult::PartyMissing},
                          Case{ManualRegister::Purchases, "Società Forlì", "01", ManualVatResult::PartyMissing},
                          Case{ManualRegister::DeferredOnly, "Agente Rossi", "01", ManualVatResult::PartyMissing},
                          Case{ManualRegister::Sales, "Società Forlì", "99", ManualVatResult::VatCodeMissing},
                          Case{ManualRegister::Takings, "", "99", ManualVatResult::VatCodeMissing}}) {
        ManualVatLine line = VatBooks::salesLine();
        line.kind = c.kind;
        line.protocol = 1;
        // The names hold accented letters, so they must be read as UTF-8; the codes are plain
        // ASCII.
        line.partyName = QString::fromUtf8(c.name);
        line.vatCode = QLatin1String(c.code);
        EXPECT_EQ(RegisterManualVatLine(line), c.result) << c.name << " " << c.code;
    }
    EXPECT_EQ(VatBooks::dumps(), before);
    EXPECT_TRUE(boxes.shown.empty());
}

// A purchase line's protocol moves its register's protocol counter on to it, never back, so that
// the purchase windows do not propose it again; other registers' counters stay.
TEST_F(ManualVatLineTest, APurchaseProtocolMovesItsRegisterCounterOn)
{
    const struct {
        int counter;
        qint64 protocol;
        int after;
    } cases[] = {{3, 4, 4}, {3, 3, 3}, {7, 4, 7}, {0, 12, 12}, {99998, 99999, 99999}};
    // The counter ends at the larger of its old value and the protocol: 3 with protocol 4 gives 4,
    // while 7 with protocol 4 stays 7. The books are shared by the cases, so each one sets the
    // counter first.
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("counter %1, protocol %2").arg(c.counter).arg(c.protocol).toStdString());
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("prot2"), c.counter));
        ManualVatLine line = VatBooks::salesLine();
        line.kind = ManualRegister::Purchases;
        line.partyName = QStringLiteral("Fornitore Srl");
        line.protocol = c.protocol;
        ASSERT_EQ(RegisterManualVatLine(line), ManualVatResult::Written);
        EXPECT_EQ(ChosenCompany::counterValue("prot2"), c.after);
        EXPECT_EQ(ChosenCompany::counterValue("prot1"), 0);
    }
    ManualVatLine sales = VatBooks::salesLine();
    sales.protocol = 50;  // a sales line has no protocol
    ASSERT_EQ(RegisterManualVatLine(sales), ManualVatResult::Written);
    EXPECT_EQ(ChosenCompany::counterValue("prot2"), 99999);
    EXPECT_TRUE(boxes.shown.empty());
}

// A registration date in a month whose register was printed for good, or whose settlement was
// stored for good, is refused with one message; nothing is written, no counter moves.
TEST_F(ManualVatLineTest, ALineIntoAClosedMonthWritesNothing)
{
    // The refusals spell out month names, so the table is filled first; it counts from 1, the
    // Italian list from 0.
    for (int month = 1; month <= 12; ++month)
        MonthNames[month] = QString::fromUtf8(ItalianMonthNames[month - 1]);
    // Purchases register 2 is closed to March, the settlement only to February. A March purchase
    // is therefore stopped by its register, and the other kinds by the settlement.
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("regia2"), 0, QStringLiteral("03")));
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("liqiva"), 0, QStringLiteral("02")));
    const QString ask = QStringLiteral(" è chiuso. Inserire una data di registrazione in un periodo aperto.");
    const QString settled = QStringLiteral("La liquidazione iva è stata stampata in definitiva al mese di ");
    const struct {
        ManualRegister kind;
        const char* date;
        QString refusal;
    } cases[] = {
        {ManualRegister::Purchases, "31/03/2011",
         QStringLiteral("Il registro iva acquisti 2 è stato stampato in definitiva al mese di Marzo: il mese di Marzo") + ask},
        {ManualRegister::Sales, "28/02/2011", settled + "Febbraio: il mese di Febbraio" + ask},
        {ManualRegister::Takings, "01/01/2011", settled + "Febbraio: il mese di Gennaio" + ask},
        {ManualRegister::DeferredOnly, "10/02/2011", settled + "Febbraio: il mese di Febbraio" + ask},
    };
    // Taken after the counters are set, so that the comparison covers them too.
    const QStringList before = VatBooks::dumps();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        ManualVatLine line = VatBooks::salesLine();
        line.kind = c.kind;
        line.registrationDate = QLatin1String(c.date);
        line.protocol = 40;
        if (c.kind == ManualRegister::Purchases)
            line.partyName = QStringLiteral("Fornitore Srl");
        if (c.kind == ManualRegister::Takings)
            line.partyName.clear();
        // Boxes pile up in the presenter, so each case starts from none to count its own.
        boxes.shown.clear();
        EXPECT_EQ(RegisterManualVatLine(line), ManualVatResult::ClosedMonth);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.refusal);
        EXPECT_EQ(VatBooks::dumps(), before);
    }
    // The document date is still 03/02/2011, in a settled month: only the registration date
    // decides whether the line is refused.
    ManualVatLine open = VatBooks::salesLine();
    open.registrationDate = QStringLiteral("01/03/2011");  // the sales register was never printed
    EXPECT_EQ(RegisterManualVatLine(open), ManualVatResult::Written);
}

// Another copy took the next keys: the counters move on to free ones.
TEST_F(ManualVatLineTest, TakenKeysMoveOn)
{
    ASSERT_EQ(RegisterManualVatLine(VatBooks::salesLine()), ManualVatResult::Written);
    // With both counters back at 0 the next keys proposed are the ones just used; the second line
    // must step past them to 2 instead of overwriting the first.
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("iv"), 0));
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("is"), 0));
    ASSERT_EQ(RegisterManualVatLine(VatBooks::salesLine()), ManualVatResult::Written);
    EXPECT_EQ(VatBooks::records(ArchiveDefs::SalesVatRegister).size(), 2);
    EXPECT_EQ(VatBooks::records(ArchiveDefs::DeferredVatArchive).size(), 2);
    EXPECT_EQ(ChosenCompany::counterValue("iv"), 2);
    EXPECT_EQ(ChosenCompany::counterValue("is"), 2);
}

// No fixture here, because every round needs books of its own while the disk and the presenter
// outlive them all.
TEST(ManualVatLineFaults, AnyWriteFailingLeavesEverythingAsItWas)
{
    ScriptedMessagePresenter boxes;
    FaultyDisk disk;
    for (const ManualRegister kind : {ManualRegister::Sales, ManualRegister::Purchases, ManualRegister::Takings, ManualRegister::DeferredOnly}) {
        ManualVatLine line = VatBooks::salesLine();
        line.kind = kind;
        line.protocol = 3;
        if (kind == ManualRegister::Purchases)
            line.partyName = QStringLiteral("Fornitore Srl");
        int writes = 0;
        {
            VatBooks books;
            // Counting starts once the books are made, so only the writes of the registration
            // itself are numbered.
            disk.countWrites();
            ASSERT_EQ(RegisterManualVatLine(line), ManualVatResult::Written);
            writes = disk.writesCounted();
        }
        // Without this check a count of zero would let the loops below pass without trying a
        // single fault.
        ASSERT_GT(writes, 2);
        for (const int code : {SQLITE_FULL, SQLITE_IOERR}) {
            // Each write of the clean run is made to fail in turn, first as a full disk and then
            // as an I/O error, so an early failure and one at the very last write must both undo
            // everything.
            for (int n = 1; n <= writes; ++n) {
                SCOPED_TRACE(QStringLiteral("register %1, fault %2 at write %3 of %4").arg(int(kind)).arg(code).arg(n).arg(writes).toStdString());
                VatBooks books;
                const QStringList before = VatBooks::dumps();
                boxes.shown.clear();
                disk.failWrite(n, code);
                EXPECT_EQ(RegisterManualVatLine(line), ManualVatResult::Failed);
                // The fault is disarmed before the archives are read again and the next round
                // builds its books.
                disk.failWrite(0, SQLITE_OK);
                EXPECT_EQ(VatBooks::dumps(), before);
                ASSERT_EQ(boxes.shown.size(), 2u);  // the disk's box and the call's report
                EXPECT_TRUE(boxes.shown[1].text.startsWith(QStringLiteral("Errore: "))) << boxes.shown[1].text.toStdString();
                EXPECT_EQ(VatBooks::loggedReports(), 1);
            }
        }
    }
}

} // namespace
