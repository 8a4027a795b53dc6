// Registering withholding-tax payments: the record as the archive keeps it, the numbers taken from
// "mra" (a key already taken moves on, none lost or given twice by copies registering at once),
// and a failure or a kill inside the unit leaving neither a record nor a used number.
#include "WithholdingBooks.h"

#include "support/FaultyDisk.h"
#include "support/KilledCopies.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <set>
#include <sqlite3.h>

namespace {

class WithholdingRegistrationTest : public ::testing::Test {
protected:
    WithholdingBooks books;
    ScriptedMessagePresenter boxes;
};

TEST_F(WithholdingRegistrationTest, WritesTheRecordUnderTheNextNumber)
{
    EXPECT_EQ(WithholdingBooks::registered(WithholdingBooks::payment("15/03/2011", "Fornitore Srl", 100000, 20, 5000, "Parcella 3")), 1);
    // An agent is a payee too; trailing blanks of a picked name do not count.
    EXPECT_EQ(WithholdingBooks::registered(WithholdingBooks::payment("16/03/2011", "Agente Rossi                  ", 5, 10)), 2);
    const QStringList stored = WithholdingBooks::records();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0], QStringLiteral("00000001 | 20110315 | 00200 | 0020020110315 | 1000 | 50 | 20 | 200 | 850 | Parcella 3 | 0 |  |  |  | 0 | 0 | 0 | 0"));
    EXPECT_TRUE(stored[1].startsWith(QStringLiteral("00000002 | 20110316 | 00300 | 0030020110316 |"))) << stored[1].toStdString();
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("mra")), 2);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WithholdingRegistrationTest, ANameThatIsNoPayeeWritesNothing)
{
    for (const char* name : {"Società Forlì", "Nessuno"}) {
        EXPECT_EQ(RegisterWithholdingPayment(WithholdingBooks::payment("15/03/2011", name, 100000, 20)),
                  WithholdingRegistrationResult::PayeeRefused)
            << name;
    }
    EXPECT_TRUE(WithholdingBooks::records().isEmpty());
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("mra")), 0);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WithholdingRegistrationTest, KeysAlreadyTakenAreSkipped)
{
    WithholdingBooks::putRecord(QStringLiteral("00000001"), QStringLiteral("20110101"), QStringLiteral("00200"), 1);
    WithholdingBooks::putRecord(QStringLiteral("00000002"), QStringLiteral("20110101"), QStringLiteral("00200"), 1);
    EXPECT_EQ(WithholdingBooks::registered(WithholdingBooks::payment("15/03/2011", "Fornitore Srl", 100000, 20)), 3);
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("mra")), 3);
    EXPECT_EQ(WithholdingBooks::records().size(), 3);
}

// A write failing anywhere in the unit keeps neither the record nor the number, and is reported once.
TEST(WithholdingRegistrationFaults, AFailedWriteTakesNoNumber)
{
    ScriptedMessagePresenter boxes;
    FaultyDisk disk;
    const WithholdingPayment fee = WithholdingBooks::payment("15/03/2011", "Fornitore Srl", 100000, 20);
    int writes = 0;
    {
        WithholdingBooks books;
        WithholdingBooks::registered(fee);  // the archive made, as before every failure below
        disk.countWrites();
        EXPECT_EQ(WithholdingBooks::registered(fee), 2);
        writes = disk.writesCounted();
    }
    ASSERT_GT(writes, 2);
    for (const int code : {SQLITE_FULL, SQLITE_IOERR}) {
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE(QStringLiteral("fault %1 at write %2 of %3").arg(code).arg(n).arg(writes).toStdString());
            WithholdingBooks books;
            WithholdingBooks::registered(fee);
            const QStringList before = WithholdingBooks::records();
            boxes.shown.clear();
            disk.failWrite(n, code);
            const WithholdingRegistrationResult result = RegisterWithholdingPayment(fee);
            disk.failWrite(0, SQLITE_OK);
            EXPECT_EQ(result, WithholdingRegistrationResult::Failed);
            EXPECT_EQ(WithholdingBooks::records(), before);
            EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("mra")), 1);
            ASSERT_EQ(boxes.shown.size(), 2u);  // the disk's box and the call's report
            // The number is free again: the next registration takes it.
            EXPECT_EQ(WithholdingBooks::registered(fee), 2);
        }
    }
}

WorkerProcess startWorker(const QString& dataDir, int count, int killAt = 0)
{
    QList<QByteArray> arguments{QFile::encodeName(dataDir), QByteArray::number(count)};
    if (killAt > 0)
        arguments.push_back(QByteArray::number(killAt));
    return StartWorkerProcess(QStringLiteral("withholding-worker"), arguments);
}

// Eight copies register fifty payments each at once: keys 1 to 400, none missing or repeated.
TEST_F(WithholdingRegistrationTest, CopiesRegisteringAtOnceGetDistinctNumbers)
{
    WithholdingBooks::putRecord(QStringLiteral("00000001"), QStringLiteral("20110101"), QStringLiteral("00200"), 1);
    std::vector<WorkerProcess> copies;
    for (int copy = 0; copy < 8; ++copy)
        copies.push_back(startWorker(books.dir.path(), 50));
    std::multiset<int> printed;
    for (WorkerProcess& copy : copies) {
        const int end = FinishWorkerProcess(copy, [&](const QByteArray& line) { printed.insert(line.trimmed().toInt()); });
        EXPECT_EQ(end, 0) << WorkerEndText(copy, end);
    }
    const QStringList stored = WithholdingBooks::records();
    ASSERT_EQ(stored.size(), 401);
    for (int i = 0; i < stored.size(); ++i)
        EXPECT_EQ(stored[i].left(8), EightDigitKey(i + 1));
    EXPECT_EQ(printed.size(), 400u);
    EXPECT_EQ(std::set<int>(printed.begin(), printed.end()).size(), 400u);
    EXPECT_EQ(printed.count(1), 0u);  // the record already there kept its key
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("mra")), 401);
}

// A copy killed at each write of a registration in turn leaves neither the record nor a used number.
TEST_F(WithholdingRegistrationTest, ACopyKilledInsideTheUnitLeavesNothing)
{
    EXPECT_EQ(WithholdingBooks::registered(WithholdingBooks::payment("15/03/2011", "Fornitore Srl", 100000, 20)), 1);
    const auto dumps = [] {
        QStringList all = WithholdingBooks::records();
        all.push_back(QString::number(ChosenCompany::counterValue(QStringLiteral("mra"))));
        return all;
    };
    const int rolledBack = KillAtEachWriteUntilThrough([&](int step) { return startWorker(books.dir.path(), 1, step); }, dumps);
    EXPECT_GT(rolledBack, 2);
    EXPECT_EQ(WithholdingBooks::records().size(), 2);
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("mra")), 2);
}

} // namespace
