// Due dates written from a document's total and the account's payment terms.
#include "core/isam/ArchiveDump.h"
#include "core/isam/StatusReport.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/duedates/OpenItemsGeneration.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"
#include "support/ChosenCompany.h"
#include "support/ProgramCopies.h"
#include "support/TempDataDir.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace {

// Runs the generator of due dates against real archives in a temporary data directory and compares
// the stored records, the counters and the messages shown. Each case sets the payment terms, then
// calls the generator with an account name, an amount, a document reference and a date. The
// account's type and the kind of terms pick one of three schedules, and each schedule numbers its
// records from its own counter in this list. The later cases check that records and counter stay
// in step when an archive is missing, a key is taken, a unit is rolled back or several copies run
// at once.
const QString Counters[] = {QStringLiteral("scaclird"), QStringLiteral("scaclitr"), QStringLiteral("scafornrd")};

// One account per type, each naming the terms "TERMS"; the terms themselves are set by each case.
class OpenItems : public ::testing::Test {
protected:
    // The schedules, the terms archive and the counters must exist before a case runs, since the
    // generator opens and numbers them itself. Of the three accounts, "c" leads to the customer
    // schedules and "f" to the supplier one, while "s" gets no due dates at all.
    void SetUp() override
    {
        for (const auto& def : {ArchiveDefs::CustomerRemittanceSchedule, ArchiveDefs::CustomerBankReceiptSchedule,
                                ArchiveDefs::SupplierSchedule})
            ASSERT_EQ(CreateArchive(ArchiveFullName(def), def), 0);
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::PaymentTermsArchive), ArchiveDefs::PaymentTermsArchive), 0);
        for (const QString& counter : Counters)
            ASSERT_TRUE(ChosenCompany::putCounter(counter, 0));
        putAccount("00100", "ROSSI SPA", "c");
        putAccount("00200", "BIANCHI SRL", "f");
        putAccount("00300", "CASSA", "s");
    }

    // The account points to its terms by their description, "TERMS", not by the key "0001" they
    // are stored under. An ASSERT that fails in here ends only this helper, not the test that
    // called it.
    static void putAccount(const QString& code, const QString& name, const QString& level)
    {
        AccountRecord a;
        a.Name = name;
        a.Level = level;
        a.PaymentTerms = QStringLiteral("TERMS");
        ASSERT_EQ(VmxPut(AccountArchive.Handle, code, a, WriteMode::Write), 0);
    }

    // What other windows may have left in the schedules' write buffers.
    static void fillWriteBuffersWithLeftovers()
    {
        // The write buffers are globals that outlive a call, so a field the generator does not set
        // would be stored with whatever was there before. The expected records have these fields
        // empty or 0, which holds only if the generator resets them.
        auto& sd = CustomerRemittanceSchedule.Write;
        sd.Reserved8 = sd.Reserved9 = sd.Reserved10 = sd.Reserved11 = QStringLiteral("old");
        sd.Reserved12 = sd.Reserved13 = 7;
        auto& st = CustomerBankReceiptSchedule.Write;
        st.Reserved7 = st.Reserved8 = QStringLiteral("old");
        SupplierSchedule.Write.Reserved9 = QStringLiteral("old");
    }

    // Stores the one terms record under the fixed key "0001", so a second call in the same test
    // replaces the first terms instead of adding others. The handle is closed again before the
    // generator opens the archive for itself.
    static void putTerms(const QString& kind, int instalments, int first, int dueDay, int augustRule = 0, int skipAugust = 0)
    {
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::PaymentTermsArchive), 0, 3, h), 0);
        PaymentTermsRecord t;
        t.Description = QStringLiteral("TERMS");
        t.Kind = kind;
        t.Instalments = std::int16_t(instalments);
        t.FirstInstalment = std::int16_t(first);
        t.DueDay = std::int16_t(dueDay);
        t.AugustRule = std::int16_t(augustRule);
        t.SkipAugust = std::int16_t(skipAugust);
        ASSERT_EQ(VmxPut(h, QStringLiteral("0001"), t, WriteMode::Write), 0);
        VmxClose(h);
    }

    // The records of a schedule as the dump tool prints them, without the definition line.
    static QStringList records(const ArchiveDefinition& schedule)
    {
        QStringList lines;
        EXPECT_EQ(archive_dump::dump(ArchiveFullName(schedule), lines), 0);
        // The dump's first line is the archive's definition; with it gone, an empty schedule gives
        // an empty list.
        lines.removeFirst();
        return lines;
    }

    // Members are built in this order and destroyed in reverse: the data directory is there before
    // the company is chosen and goes after it. All three exist before SetUp runs, which already
    // writes accounts and counters.
    TempDataDir dir;
    ChosenCompany chosen{QStringLiteral("AB"), QStringLiteral("2011")};
    ScriptedMessagePresenter boxes;
};

TEST_F(OpenItems, InstalmentsGoToTheScheduleOfTheAccountAndKind)
{
    struct Case {
        const char* name;
        const char* account;
        double amount;
        const char* kind;
        int instalments, first, dueDay;
        ArchiveDefinition schedule;
        QStringList expected;
    };
    // The four empty texts and two zeros that end a remittance record, the same six fields that
    // fillWriteBuffersWithLeftovers dirties.
    const QString tail13 = QStringLiteral(" |  |  |  |  | 0 | 0");
    // 100.00 in three parts leaves a cent over, which goes to the first: 33.34, 33.33, 33.33. Due
    // day 30 gives the last day of the month, so 28 February, 31 March and 30 April. With due day
    // 10, one month from 15 January is already past the 10th of February, so the first date is 10
    // March. A negative total is never split: it makes one record due on the document's date, and
    // "rb" terms are then treated as "rd". No instalments also gives a single record on that date.
    const Case cases[] = {
        {"three instalments at month end", "ROSSI SPA", 100.00, "rd", 3, 1, 30, ArchiveDefs::CustomerRemittanceSchedule,
         {"00000001 | 100001 | 20110115 | 00100 | 33.34 | 20110228 |  | 0010020110228" + tail13,
          "00000002 | 100001 | 20110115 | 00100 | 33.33 | 20110331 |  | 0010020110331" + tail13,
          "00000003 | 100001 | 20110115 | 00100 | 33.33 | 20110430 |  | 0010020110430" + tail13}},
        {"bank receipts", "ROSSI SPA", 90.00, "rb", 2, 1, 10, ArchiveDefs::CustomerBankReceiptSchedule,
         {"00000001 | 100001 | 20110115 | 00100 | 45 | 20110310 |  |  | ",
          "00000002 | 100001 | 20110115 | 00100 | 45 | 20110410 |  |  | "}},
        {"customer credit note at sight in the remittance schedule", "ROSSI SPA", -50.00, "rb", 3, 1, 30,
         ArchiveDefs::CustomerRemittanceSchedule,
         {"00000001 | 100001 | 20110115 | 00100 | -50 | 20110115 |  | 0010020110115" + tail13}},
        {"supplier bank receipt", "BIANCHI SRL", 10.00, "rb", 0, 0, 0, ArchiveDefs::SupplierSchedule,
         {"00000001 | 100001 | 20110115 | 00200 | 10 | 20110115 |  | 0020020110115 | rb | "}},
        {"supplier credit note", "BIANCHI SRL", -10.00, "rb", 2, 1, 0, ArchiveDefs::SupplierSchedule,
         {"00000001 | 100001 | 20110115 | 00200 | -10 | 20110115 |  | 0020020110115 | rd | "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Creating the archives again empties them, and the counters go back to 0, so each row of
        // the table expects keys from 00000001 whatever the rows before it wrote.
        for (const auto& def : {ArchiveDefs::CustomerRemittanceSchedule, ArchiveDefs::CustomerBankReceiptSchedule,
                                ArchiveDefs::SupplierSchedule})
            ASSERT_EQ(CreateArchive(ArchiveFullName(def), def), 0);
        for (const QString& counter : Counters)
            ASSERT_TRUE(ChosenCompany::putCounter(counter, 0));
        putTerms(QString::fromLatin1(c.kind), c.instalments, c.first, c.dueDay);
        fillWriteBuffersWithLeftovers();
        EXPECT_TRUE(GenerateOpenItemsFromPaymentTerms(QString::fromLatin1(c.account), Money::fromDouble(c.amount), QStringLiteral("100001"),
                                                      QStringLiteral("20110115")));
        EXPECT_EQ(records(c.schedule), c.expected);
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(OpenItems, NothingIsWrittenWithoutUsableTermsOrAccount)
{
    putTerms(QString(), 0, 0, 0);  // description only
    EXPECT_TRUE(GenerateOpenItemsFromPaymentTerms(QStringLiteral("ROSSI SPA"), Money::fromCents(10000), QStringLiteral("1"), QStringLiteral("20110115")));
    // The terms are usable now, so only the account's type "s" keeps this call from writing.
    // Having nothing to generate counts as success.
    putTerms(QStringLiteral("rd"), 2, 1, 0);
    EXPECT_TRUE(GenerateOpenItemsFromPaymentTerms(QStringLiteral("CASSA"), Money::fromCents(10000), QStringLiteral("1"), QStringLiteral("20110115")));
    EXPECT_TRUE(boxes.shown.empty());

    EXPECT_FALSE(GenerateOpenItemsFromPaymentTerms(QStringLiteral("NESSUNO"), Money::fromCents(10000), QStringLiteral("1"), QStringLiteral("20110115")));
    ASSERT_EQ(boxes.shown.size(), 1u);  // the failed account read is reported, and nothing is written
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Errore:  1\rOperazione: lettura dati\rArchivio: piano conti\rPosizione:  64"));
    // Cleared so that the next check counts only the message about the terms.
    boxes.shown.clear();

    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::PaymentTermsArchive), 0, 3, h), 0);
    // The account still names "TERMS", but no record has that description any more. The user is
    // told, yet the result stays true, so a posting is not refused for it; an account that cannot
    // be read, as above, gives false.
    ASSERT_EQ(VmxDelete(h, QStringLiteral("0001")), 0);
    VmxClose(h);
    EXPECT_TRUE(GenerateOpenItemsFromPaymentTerms(QStringLiteral("ROSSI SPA"), Money::fromCents(10000), QStringLiteral("1"), QStringLiteral("20110115")));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("La condizione di pagamento TERMS non risulta più registrata"));
    EXPECT_EQ(boxes.shown[0].style, MessageStyle::Exclamation);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Errore"));

    // Checked once after all four calls: none of them may have left a record or used up a counter
    // value.
    for (const auto& def : {ArchiveDefs::CustomerRemittanceSchedule, ArchiveDefs::CustomerBankReceiptSchedule,
                            ArchiveDefs::SupplierSchedule})
        EXPECT_TRUE(records(def).isEmpty());
    for (const QString& counter : Counters)
        EXPECT_EQ(ChosenCompany::counterValue(counter), 0);
}

TEST_F(OpenItems, AScheduleThatCannotBeOpenedSpendsNoCounterValue)
{
    putTerms(QStringLiteral("rd"), 3, 1, 0);
    // With the archive gone the open fails. It has to come before the first number is taken, or
    // the counter would move on with no record to show for it. Three instalments are asked for,
    // yet the failure is reported for one open only.
    ASSERT_EQ(VmxKill(ArchiveFullName(ArchiveDefs::CustomerRemittanceSchedule)), 0);
    EXPECT_FALSE(GenerateOpenItemsFromPaymentTerms(QStringLiteral("ROSSI SPA"), Money::fromCents(3000), QStringLiteral("N"), QStringLiteral("20110115")));
    ASSERT_EQ(boxes.shown.size(), 2u);  // "ERRORE DOS" and the detail of the open, once
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("ERRORE DOS"));
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("scaclird")), 0);
}

TEST_F(OpenItems, AKeyThatExistsMovesTheCounterOn)
{
    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::CustomerRemittanceSchedule), 0, 3, h), 0);
    CustomerRemittanceDueRecord existing;
    existing.DocumentReference = QStringLiteral("OLD");
    // Takes the second key while the counter still stands at 0, as if the counter had fallen
    // behind the archive.
    ASSERT_EQ(VmxPut(h, QStringLiteral("00000002"), existing, WriteMode::Insert), 0);
    VmxClose(h);
    putTerms(QStringLiteral("rd"), 2, 1, 0);

    EXPECT_TRUE(GenerateOpenItemsFromPaymentTerms(QStringLiteral("ROSSI SPA"), Money::fromCents(2000), QStringLiteral("N"), QStringLiteral("20110115")));
    const QStringList keys = [] {
        QStringList k;
        for (const QString& line : records(ArchiveDefs::CustomerRemittanceSchedule))
            k << line.section(QStringLiteral(" | "), 0, 1);
        return k;
    }();
    // The first instalment gets 1; the second finds 2 taken and goes on to 3. The older record
    // keeps its content, and the counter ends at the last key used, not at the number of records
    // added.
    EXPECT_EQ(keys, (QStringList{"00000001 | N", "00000002 | OLD", "00000003 | N"}));
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("scaclird")), 3);
}

// Inside a posting's unit the due dates and their counter go with the unit; a message about terms
// that are gone waits until the unit has ended.
TEST_F(OpenItems, InsideAUnitTheDueDatesGoWithTheUnit)
{
    putTerms(QStringLiteral("rd"), 2, 1, 0);
    // Starts at -1, so that the 0 expected later also proves that the unit's body ran.
    int shownInside = -1;
    EXPECT_FALSE(RunUnitOfWork({4, 17, 1}, [] {
        EXPECT_TRUE(GenerateOpenItemsFromPaymentTerms(QStringLiteral("ROSSI SPA"), Money::fromCents(2000), QStringLiteral("N"), QStringLiteral("20110115")));
        return false;  // the posting fails after its due dates
    }));
    EXPECT_TRUE(records(ArchiveDefs::CustomerRemittanceSchedule).isEmpty());
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("scaclird")), 0);

    EXPECT_TRUE(RunUnitOfWork({4, 17, 1}, [] {
        return GenerateOpenItemsFromPaymentTerms(QStringLiteral("ROSSI SPA"), Money::fromCents(2000), QStringLiteral("N"), QStringLiteral("20110115"));
    }));
    EXPECT_EQ(records(ArchiveDefs::CustomerRemittanceSchedule).size(), 2);
    // Would be 4 if the unit rolled back above had kept its two numbers.
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("scaclird")), 2);

    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::PaymentTermsArchive), 0, 3, h), 0);
    ASSERT_EQ(VmxDelete(h, QStringLiteral("0001")), 0);
    VmxClose(h);
    EXPECT_TRUE(RunUnitOfWork({4, 17, 1}, [&] {
        const bool generated = GenerateOpenItemsFromPaymentTerms(QStringLiteral("ROSSI SPA"), Money::fromCents(2000), QStringLiteral("N"),
                                                                 QStringLiteral("20110115"));
        // Counted while the unit is still open; the message is shown only once RunUnitOfWork has
        // finished.
        shownInside = int(boxes.shown.size());
        return generated;
    }));
    EXPECT_EQ(shownInside, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("La condizione di pagamento TERMS non risulta più registrata"));
}

TEST_F(OpenItems, CopiesGeneratingAtOnceNeverShareAKey)
{
    putTerms(QStringLiteral("rd"), 4, 1, 10);
    const int failures = RunInCopies(4, [](int copy) {
        // Each copy chooses the company for itself before it generates anything.
        ChosenCompany again{QStringLiteral("AB"), QStringLiteral("2011"), {}};
        for (int i = 0; i < 10; ++i) {
            if (!GenerateOpenItemsFromPaymentTerms(QStringLiteral("ROSSI SPA"), Money::fromCents(1000), QString::number(copy), QStringLiteral("20110115")))
                return false;
        }
        return true;
    });
    EXPECT_EQ(failures, 0);
    // 4 copies, 10 documents each, 4 instalments per document: 160 records. A lost insert would
    // make this smaller, and a counter above 160 would mean that numbers were spent without a
    // record.
    EXPECT_EQ(records(ArchiveDefs::CustomerRemittanceSchedule).size(), 160);  // keys are unique by construction
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("scaclird")), 160);
}

} // namespace
