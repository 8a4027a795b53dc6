// Units of work of the archive engine: writes in several archives that other copies of the program
// see all at once or not at all, locks that last as long as the unit, failures and waits that end it.
#include "core/isam/ArchiveDump.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/CrashLeftovers.h"
#include "core/isam/Isam.h"
#include "core/isam/RecordLocks.h"
#include "core/isam/StatusReport.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"
#include "support/FaultyDisk.h"
#include "support/LockHolder.h"
#include "support/ProgramCopies.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>

#include <sqlite3.h>
#include <unistd.h>

namespace {

const QString Spec = QStringLiteral("x8$,$");

// What another copy of the program reads: the dump tool, a process of its own.
QStringList dumpSeenByAnotherCopy(const QString& archive)
{
    QProcess tool;
    tool.start(toolsDir() + QStringLiteral("/archive-dump"), {archive});
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList dumpHere(const QString& archive)
{
    QStringList lines;
    EXPECT_EQ(archive_dump::dump(archive, lines), 0);
    return lines;
}

// Whether another process could take the lock of `key` now.
bool lockFreeForOthers(const QString& archive, const QString& key)
{
    return CopyEndedWell(StartCopy([&] {
        ArchiveHandle h = 0;
        return VmxOpen(archive, 0, 3, h) == 0 && VmxLock(h, key) == 0;
    }));
}

// Another copy of the program that locks `key` of `archive`, tells so with a byte on `ready`, waits
// for a byte on `go` and then does `then`, still holding the lock.
pid_t copyHoldingLock(const QString& archive, const QString& key, int ready, int go, const std::function<bool(ArchiveHandle)>& then)
{
    return StartCopy([=] {
        ArchiveHandle h = 0;
        if (VmxOpen(archive, 0, 3, h) != 0 || VmxLock(h, key) != 0)
            return false;
        char byte = 'r';
        return write(ready, &byte, 1) == 1 && ::read(go, &byte, 1) == 1 && then(h);
    });
}

// Two archives "aa" and "bb", each with the record "00000001".
class Units : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const QString& prefix : {QStringLiteral("aa"), QStringLiteral("bb")}) {
            const QString name = dir.archive(prefix);
            ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, Spec), 0);
            ArchiveHandle& h = prefix == QLatin1String("aa") ? a : b;
            ASSERT_EQ(VmxOpen(name, 0, 3, h), 0);
            ASSERT_EQ(put(h, "00000001", "primo"), 0);
        }
    }
    void TearDown() override
    {
        if (VmxInWork())
            (void)VmxRollbackWork();
        VmxClose(a);
        VmxClose(b);
    }

    std::int16_t put(ArchiveHandle h, const char* key, const char* text, int mode = WriteMode::Write)
    {
        record.text(1) = QString::fromLatin1(text);
        record.text(2) = QString::fromLatin1(key);
        return VmxPut(h, QLatin1String(key), record, mode);
    }
    QString read(ArchiveHandle h, const char* key)
    {
        QString indexKey, primaryKey;
        const std::int16_t status = VmxGet(h, 0, ReadMode::Equal, QLatin1String(key), indexKey, primaryKey, record);
        return status == 0 ? record.text(1) : QStringLiteral("(%1)").arg(status);
    }
    QStringList scan(ArchiveHandle h, int index)
    {
        QStringList keys;
        QString indexKey, primaryKey;
        VmxBOF(h, index);
        while (VmxGet(h, index, ReadMode::Next, QString(), indexKey, primaryKey, record) == 0)
            keys << primaryKey;
        return keys;
    }
    QString A() const { return dir.archive(QStringLiteral("aa")); }
    QString B() const { return dir.archive(QStringLiteral("bb")); }
    // Journals and super-journals in the data directory.
    QStringList leftovers() const
    {
        return QDir(dir.path()).entryList({QStringLiteral("*-journal"), QStringLiteral("*-mj*")}, QDir::Files);
    }

    TempDataDir dir;
    ArchiveHandle a = 0, b = 0;
    DynamicRecord record{*FieldSpec::parse(Spec)};
};

TEST_F(Units, OtherCopiesSeeEveryWriteOfAUnitAtItsCommitAndNoneBefore)
{
    const QStringList beforeA = dumpSeenByAnotherCopy(A()), beforeB = dumpSeenByAnotherCopy(B());
    ASSERT_EQ(beforeA.size(), 2);
    ASSERT_EQ(VmxBeginWork(), 0);
    ASSERT_EQ(put(a, "00000002", "secondo", WriteMode::Insert), 0);
    ASSERT_EQ(put(a, "00000001", "cambiato", WriteMode::Replace), 0);
    ASSERT_EQ(put(b, "00000003", "terzo", WriteMode::Insert), 0);
    ASSERT_EQ(VmxDelete(b, QStringLiteral("00000001")), 0);
    EXPECT_EQ(put(a, "00000002", "doppio", WriteMode::Insert), ArchiveStatus::KeyExists);

    // Reads through the unit's archives see its writes, by key, by scan and through a new handle.
    EXPECT_EQ(read(a, "00000001"), QStringLiteral("cambiato"));
    EXPECT_EQ(read(b, "00000001"), QStringLiteral("(1)"));
    EXPECT_EQ(scan(a, 0), (QStringList{"00000001", "00000002"}));
    EXPECT_EQ(scan(a, 1), (QStringList{"00000001", "00000002"}));
    EXPECT_EQ(dumpHere(B()).size(), 2);
    EXPECT_EQ(dumpSeenByAnotherCopy(A()), beforeA);
    EXPECT_EQ(dumpSeenByAnotherCopy(B()), beforeB);

    ASSERT_EQ(VmxCommitWork(), 0);
    EXPECT_FALSE(VmxInWork());
    EXPECT_EQ(dumpSeenByAnotherCopy(A()), dumpHere(A()));
    EXPECT_EQ(dumpSeenByAnotherCopy(A()).size(), 3);
    EXPECT_EQ(dumpSeenByAnotherCopy(B()).mid(1), (QStringList{"00000003 | terzo | 00000003"}));
    EXPECT_EQ(read(a, "00000002"), QStringLiteral("secondo"));
}

TEST_F(Units, ARollbackLeavesEveryArchiveAsItWasAndTheHandlesGoOn)
{
    const QStringList beforeA = dumpHere(A()), beforeB = dumpHere(B());
    EXPECT_EQ(scan(a, 0).size(), 1);  // a scan read ahead before the unit
    ASSERT_EQ(VmxBeginWork(), 0);
    ASSERT_EQ(put(a, "00000005", "quinto"), 0);
    ASSERT_EQ(VmxDelete(b, QStringLiteral("00000001")), 0);
    EXPECT_EQ(scan(a, 0).size(), 2);
    ASSERT_EQ(VmxRollbackWork(), 0);
    EXPECT_EQ(dumpHere(A()), beforeA);
    EXPECT_EQ(dumpHere(B()), beforeB);
    EXPECT_EQ(scan(a, 0).size(), 1);
    EXPECT_EQ(read(a, "00000005"), QStringLiteral("(1)"));
    ASSERT_EQ(put(a, "00000005", "quinto"), 0);  // written at once again, outside a unit
    EXPECT_EQ(dumpSeenByAnotherCopy(A()).size(), 3);
}

TEST_F(Units, RecordLocksLastUntilTheUnitEnds)
{
    ASSERT_EQ(VmxLock(a, QStringLiteral("before")), 0);
    ASSERT_EQ(VmxBeginWork(), 0);
    ASSERT_EQ(WaitForRecordLock(a, QStringLiteral("inside")), 0);
    ASSERT_EQ(VmxUnlock(a, QStringLiteral("before")), 0);
    ASSERT_EQ(VmxUnlock(a, QStringLiteral("inside")), 0);
    EXPECT_FALSE(lockFreeForOthers(A(), QStringLiteral("before")));
    EXPECT_FALSE(lockFreeForOthers(A(), QStringLiteral("inside")));
    ASSERT_EQ(VmxRollbackWork(), 0);
    // A rollback gives back what the unit took and keeps what was held before it.
    EXPECT_FALSE(lockFreeForOthers(A(), QStringLiteral("before")));
    EXPECT_TRUE(lockFreeForOthers(A(), QStringLiteral("inside")));

    ASSERT_EQ(VmxBeginWork(), 0);
    ASSERT_EQ(VmxLock(a, QStringLiteral("inside")), 0);
    ASSERT_EQ(VmxLock(a, QStringLiteral("kept")), 0);
    ASSERT_EQ(VmxUnlock(a, QStringLiteral("before")), 0);
    ASSERT_EQ(VmxUnlock(a, QStringLiteral("inside")), 0);
    ASSERT_EQ(VmxCommitWork(), 0);
    // A commit carries out the unlocks; a lock taken and never given back stays with the caller.
    EXPECT_TRUE(lockFreeForOthers(A(), QStringLiteral("before")));
    EXPECT_TRUE(lockFreeForOthers(A(), QStringLiteral("inside")));
    EXPECT_FALSE(lockFreeForOthers(A(), QStringLiteral("kept")));
}

// A unit that locks hundreds of records of one archive (a yearly run over every asset) holds each of
// them until it ends, like a short one, and settles them the same way: a commit carries out the
// unlocks asked for, a rollback gives back what the unit took; locks held before it stay held,
// and no other record stays locked.
TEST_F(Units, AUnitLockingHundredsOfRecordsHoldsAndSettlesThemAsAnyUnit)
{
    const auto many = [](int i) { return QStringLiteral("k%1").arg(i, 4, 10, QChar(u'0')); };
    struct Case {
        bool commit;
        QStringList heldAfter;
        QStringList freeAfter;
    };
    const Case cases[] = {
        {true, {QStringLiteral("keep"), many(0), many(599)}, {QStringLiteral("before"), many(1), QStringLiteral("other")}},
        {false, {QStringLiteral("keep"), QStringLiteral("before")}, {many(0), many(1), many(599), QStringLiteral("other")}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(VmxLock(a, QStringLiteral("before")), 0);
        ASSERT_EQ(VmxLock(a, QStringLiteral("keep")), 0);
        ASSERT_EQ(VmxBeginWork(), 0);
        for (int i = 0; i < 600; ++i)
            ASSERT_EQ(WaitForRecordLock(a, many(i)), 0) << i;
        ASSERT_EQ(VmxUnlock(a, QStringLiteral("before")), 0);
        ASSERT_EQ(VmxUnlock(a, many(1)), 0);
        for (const QString& key : {many(0), many(1), many(599), QStringLiteral("before"), QStringLiteral("keep")})
            EXPECT_FALSE(lockFreeForOthers(A(), key)) << c.commit << " " << key.toStdString();
        ASSERT_EQ(c.commit ? VmxCommitWork() : VmxRollbackWork(), 0);
        for (const QString& key : c.heldAfter)
            EXPECT_FALSE(lockFreeForOthers(A(), key)) << c.commit << " " << key.toStdString();
        for (const QString& key : c.freeAfter)
            EXPECT_TRUE(lockFreeForOthers(A(), key)) << c.commit << " " << key.toStdString();
        for (const QString& key : {QStringLiteral("before"), QStringLiteral("keep"), many(0), many(599)})
            VmxUnlock(a, key);
    }
}

// While another copy holds one record of the archive, a unit locking hundreds of others still
// holds every one of them until it ends, and leaves the other copy's record to it.
TEST_F(Units, AUnitLockingHundredsOfRecordsBesideAnotherCopysLockHoldsEachOfThem)
{
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t other = copyHoldingLock(A(), QStringLiteral("altra"), ready[1], go[0], [](ArchiveHandle) { return true; });
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);

    const auto many = [](int i) { return QStringLiteral("k%1").arg(i, 4, 10, QChar(u'0')); };
    ASSERT_EQ(VmxBeginWork(), 0);
    for (int i = 0; i < 600; ++i) {
        ASSERT_EQ(WaitForRecordLock(a, many(i)), 0) << i;
        ASSERT_EQ(VmxUnlock(a, many(i)), 0);
    }
    EXPECT_EQ(VmxLock(a, QStringLiteral("altra")), ArchiveStatus::Locked);
    for (const QString& key : {many(0), many(300), many(599)})
        EXPECT_FALSE(lockFreeForOthers(A(), key)) << key.toStdString();
    ASSERT_EQ(VmxRollbackWork(), 0);
    ASSERT_EQ(write(go[1], &byte, 1), 1);
    EXPECT_TRUE(CopyEndedWell(other));
    for (const QString& key : {many(0), many(599), QStringLiteral("altra")})
        EXPECT_TRUE(lockFreeForOthers(A(), key)) << key.toStdString();
}

// A copy started by fork() while a unit is open has no unit, no connection and no locks of its
// parent's: it works on its own, and the parent's unit goes on as if nothing happened.
TEST_F(Units, ACopyForkedInsideAUnitNeitherSeesNorSettlesIt)
{
    ASSERT_EQ(VmxBeginWork(), 0);
    ASSERT_EQ(put(a, "00000002", "del padre"), 0);
    ASSERT_EQ(VmxLock(a, QStringLiteral("chiave")), 0);
    const QString archiveA = A(), archiveB = B();
    ASSERT_TRUE(CopyEndedWell(StartCopy([&] {
        if (VmxInWork())
            return false;
        ArchiveHandle ha = 0, hb = 0;
        if (VmxOpen(archiveA, 0, 3, ha) != 0 || VmxOpen(archiveB, 0, 3, hb) != 0)
            return false;
        DynamicRecord r(*FieldSpec::parse(Spec));
        QString indexKey, primaryKey;
        if (VmxGet(ha, 0, ReadMode::Equal, QStringLiteral("00000002"), indexKey, primaryKey, r) != ArchiveStatus::NotFound)
            return false;
        if (VmxLock(ha, QStringLiteral("chiave")) != ArchiveStatus::Locked)
            return false;
        r.text(1) = QStringLiteral("del figlio");
        return VmxBeginWork() == 0 && VmxPut(hb, QStringLiteral("00000007"), r, WriteMode::Insert) == 0
            && VmxCommitWork() == 0;
    })));
    EXPECT_TRUE(VmxInWork());
    ASSERT_EQ(put(a, "00000003", "ancora del padre"), 0);
    ASSERT_EQ(VmxUnlock(a, QStringLiteral("chiave")), 0);
    EXPECT_FALSE(lockFreeForOthers(A(), QStringLiteral("chiave")));
    ASSERT_EQ(VmxCommitWork(), 0);
    EXPECT_TRUE(lockFreeForOthers(A(), QStringLiteral("chiave")));
    EXPECT_EQ(dumpSeenByAnotherCopy(A()).size(), 4);
    EXPECT_EQ(read(b, "00000007"), QStringLiteral("del figlio"));
}

// A copy holding a record lock waits for an archive the unit writes, while the unit waits for that
// record lock: neither could go on. The unit's wait is bounded: it gives way, and runs again once
// the other copy is through.
TEST_F(Units, AUnitThatWaitsInACircleGivesWayAndRunsAgain)
{
    SetWorkWaitLimit(200);
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t other = copyHoldingLock(A(), QStringLiteral("00000001"), ready[1], go[0], [](ArchiveHandle h) {
        DynamicRecord r(*FieldSpec::parse(Spec));
        r.text(1) = QStringLiteral("altra copia");
        return VmxPut(h, QStringLiteral("00000009"), r, WriteMode::Insert) == 0 && VmxUnlock(h, QStringLiteral("00000001")) == 0;
    });
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);

    ScriptedMessagePresenter boxes;
    int runs = 0;
    const bool done = RunUnitOfWork({4, 1, 1}, [&] {
        ++runs;
        ShowNoticeAfterCommit(QStringLiteral("fatto alla prova %1").arg(runs), MessageStyle::Information, QString());
        if (put(a, "00000002", "unita") != 0)
            return false;
        if (runs == 1 && write(go[1], &byte, 1) != 1)
            return false;
        if (WaitForRecordLock(a, QStringLiteral("00000001")) != 0)
            return false;
        return put(a, "00000001", "unita") == 0;
    });
    EXPECT_TRUE(done);
    EXPECT_GE(runs, 2);
    EXPECT_TRUE(CopyEndedWell(other));
    // Giving way is no failure; the notice of the runs that gave way went with them.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("fatto alla prova %1").arg(runs));
    EXPECT_EQ(read(a, "00000009"), QStringLiteral("altra copia"));
    EXPECT_EQ(read(a, "00000001"), QStringLiteral("unita"));
    EXPECT_EQ(read(a, "00000002"), QStringLiteral("unita"));
    SetWorkWaitLimit(1000);
}

TEST_F(Units, AFailedWriteEndsTheUnitWithNothingWritten)
{
    const QStringList beforeA = dumpHere(A()), beforeB = dumpHere(B());
    FaultyDisk disk;
    ASSERT_EQ(VmxBeginWork(), 0);
    ASSERT_EQ(put(b, "00000004", "quarto"), 0);
    disk.failWrite(1, SQLITE_FULL);
    // Enough to make the unit's cache spill to the file, where the fault waits.
    std::int16_t status = 0;
    for (int i = 10; i < 4000 && status == 0; ++i) {
        record.text(1) = QString(300, u'x');
        status = VmxPut(a, QStringLiteral("%1").arg(i, 8, 10, QChar(u'0')), record, WriteMode::Insert);
    }
    EXPECT_EQ(status, ArchiveStatus::DiskFull);
    EXPECT_EQ(put(b, "00000005", "quinto"), ArchiveStatus::DiskFull);  // nothing more is written
    EXPECT_EQ(VmxCommitWork(), ArchiveStatus::DiskFull);
    EXPECT_EQ(dumpHere(A()), beforeA);
    EXPECT_EQ(dumpHere(B()), beforeB);
}

TEST_F(Units, ElevenArchivesFitInOneUnitAndTheTwelfthIsRefused)
{
    std::vector<ArchiveHandle> handles;
    for (int n = 0; n < 12; ++n) {
        const QString name = dir.archive(QStringLiteral("u%1").arg(n));
        ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, Spec), 0);
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(name, 0, 3, h), 0);
        handles.push_back(h);
    }
    ASSERT_EQ(VmxBeginWork(), 0);
    for (int n = 0; n < 11; ++n)
        EXPECT_EQ(put(handles[std::size_t(n)], "00000001", "uno"), 0) << n;
    EXPECT_EQ(put(handles[11], "00000001", "uno"), ArchiveStatus::TooManyFiles);
    EXPECT_EQ(VmxCommitWork(), ArchiveStatus::TooManyFiles);
    for (int n = 0; n < 12; ++n) {
        EXPECT_EQ(read(handles[std::size_t(n)], "00000001"), QStringLiteral("(1)")) << n;
        VmxClose(handles[std::size_t(n)]);
    }
}

TEST_F(Units, AnArchiveAUnitWritesCannotBeErasedOrMadeAnewBeforeItEnds)
{
    ASSERT_EQ(VmxBeginWork(), 0);
    ASSERT_EQ(put(a, "00000002", "secondo"), 0);
    EXPECT_EQ(VmxKill(A()), ArchiveStatus::IoError);
    EXPECT_EQ(VmxCreate(A(), 8, 0, 0, 0, Spec), ArchiveStatus::IoError);
    int result = 0;
    EXPECT_EQ(VTMakeMap(A() + QStringLiteral(".isd"), 0, result), ArchiveStatus::IoError);
    EXPECT_EQ(VmxBeginWork(), ArchiveStatus::IoError);  // units do not nest
    ASSERT_EQ(VmxCommitWork(), 0);
    EXPECT_EQ(read(a, "00000002"), QStringLiteral("secondo"));
}

// Units keep their connection to the files they wrote from one unit to the next; an archive made
// anew since, by this copy or another, is written as it is now, never the file it replaced.
TEST_F(Units, AnArchiveMadeAnewSinceTheLastUnitIsWrittenAsItIsNow)
{
    ASSERT_EQ(VmxBeginWork(), 0);
    ASSERT_EQ(put(a, "00000002", "secondo"), 0);
    ASSERT_EQ(put(b, "00000002", "secondo"), 0);
    ASSERT_EQ(VmxCommitWork(), 0);

    VmxClose(a);
    VmxClose(b);
    const QString other = A();
    ASSERT_TRUE(CopyEndedWell(StartCopy([&] { return VmxCreate(other, 8, 0, 0, 0, Spec) == 0; })));  // by another copy
    ASSERT_EQ(VmxCreate(B(), 8, 0, 0, 0, Spec), 0);  // here
    ASSERT_EQ(VmxOpen(A(), 0, 3, a), 0);
    ASSERT_EQ(VmxOpen(B(), 0, 3, b), 0);

    ASSERT_EQ(VmxBeginWork(), 0);
    ASSERT_EQ(put(a, "00000003", "terzo"), 0);
    ASSERT_EQ(put(b, "00000003", "terzo"), 0);
    ASSERT_EQ(VmxCommitWork(), 0);
    EXPECT_EQ(dumpSeenByAnotherCopy(A()).mid(1), (QStringList{"00000003 | terzo | 00000003"}));
    EXPECT_EQ(dumpSeenByAnotherCopy(B()).mid(1), (QStringList{"00000003 | terzo | 00000003"}));
}

// An archive made anew by another copy after a unit wrote it is read as it is now, also when the
// units' connection still has the file it replaced.
TEST_F(Units, AnArchiveAnotherCopyMadeAnewIsReadAsItIsNow)
{
    ASSERT_EQ(VmxBeginWork(), 0);
    ASSERT_EQ(put(a, "00000002", "secondo"), 0);
    ASSERT_EQ(put(b, "00000002", "secondo"), 0);
    ASSERT_EQ(VmxCommitWork(), 0);

    VmxClose(b);
    const QString other = B();
    ASSERT_TRUE(CopyEndedWell(StartCopy([&] { return VmxCreate(other, 8, 0, 0, 0, Spec) == 0; })));
    ASSERT_EQ(VmxOpen(B(), 0, 3, b), 0);

    ASSERT_EQ(VmxBeginWork(), 0);
    EXPECT_EQ(read(b, "00000002"), QStringLiteral("(1)"));
    ASSERT_EQ(put(b, "00000003", "terzo"), 0);
    EXPECT_EQ(read(b, "00000003"), QStringLiteral("terzo"));
    ASSERT_EQ(VmxCommitWork(), 0);
    EXPECT_EQ(dumpSeenByAnotherCopy(B()).mid(1), (QStringList{"00000003 | terzo | 00000003"}));
}

// A unit reads an archive that an earlier unit wrote through its own connection: as the archive
// was at the unit's first read of it, with the unit's own writes. It holds the archive until it
// ends: another copy's write is committed after it, and the unit cannot erase or rebuild it.
TEST_F(Units, AnArchiveAUnitReadsIsHeldUntilItEnds)
{
    ASSERT_EQ(VmxBeginWork(), 0);
    ASSERT_EQ(put(b, "00000002", "secondo"), 0);
    ASSERT_EQ(VmxCommitWork(), 0);

    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const QString archive = B();
    const pid_t other = StartCopy([&] {
        ArchiveHandle h = 0;
        char byte = 0;
        if (VmxOpen(archive, 0, 3, h) != 0 || ::read(go[0], &byte, 1) != 1)
            return false;
        DynamicRecord r(*FieldSpec::parse(Spec));
        r.text(1) = QStringLiteral("altra copia");
        return VmxPut(h, QStringLiteral("00000001"), r, WriteMode::Replace) == 0;
    });
    ASSERT_EQ(VmxBeginWork(), 0);
    ASSERT_EQ(put(a, "00000002", "secondo"), 0);
    EXPECT_EQ(read(b, "00000001"), QStringLiteral("primo"));
    const char byte = 'g';
    ASSERT_EQ(write(go[1], &byte, 1), 1);
    EXPECT_EQ(read(b, "00000001"), QStringLiteral("primo"));
    EXPECT_EQ(VmxKill(B()), ArchiveStatus::IoError);
    int result = 0;
    EXPECT_EQ(VTMakeMap(B() + QStringLiteral(".isd"), 0, result), ArchiveStatus::IoError);
    ASSERT_EQ(VmxCommitWork(), 0);
    EXPECT_TRUE(CopyEndedWell(other));
    EXPECT_EQ(read(b, "00000001"), QStringLiteral("altra copia"));
}

// The first failure inside a unit is reported once, after the rollback; a work that refuses
// itself is rolled back without a report; a unit inside another joins it.
TEST_F(Units, RunUnitOfWorkReportsTheFirstFailureOnceAfterTheRollback)
{
    const QStringList beforeA = dumpHere(A());
    ScriptedMessagePresenter boxes;
    int shownInside = -1;
    bool done = RunUnitOfWork({4, 8, 77}, [&] {
        EXPECT_EQ(put(a, "00000002", "secondo"), 0);
        LastArchiveStatus = put(a, "00000002", "doppio", WriteMode::Insert);
        ReportArchiveError(ArchiveOperation::Write, 8, 120);
        LastArchiveStatus = 14;
        ReportArchiveError(ArchiveOperation::Write, 8, 121);  // a consequence: not shown
        ShowMessageAfterWork(QStringLiteral("dopo"), MessageStyle::Information, QString());
        shownInside = int(boxes.shown.size());
        return false;
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(shownInside, 0);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("dopo"));
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Errore:  2\rOperazione: registrazione dati\rArchivio: mov. contabili\rPosizione:  120"));
    EXPECT_EQ(LastArchiveStatus, ArchiveStatus::KeyExists);
    EXPECT_EQ(dumpHere(A()), beforeA);

    boxes.shown.clear();
    done = RunUnitOfWork({4, 8, 77}, [&] {
        EXPECT_EQ(put(a, "00000002", "secondo"), 0);
        return false;  // the work refuses itself, as after a duplicate it has shown
    });
    EXPECT_FALSE(done);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(dumpHere(A()), beforeA);

    done = RunUnitOfWork({4, 8, 77}, [&] {
        return put(a, "00000002", "secondo") == 0 && RunUnitOfWork({4, 8, 78}, [&] { return put(b, "00000002", "b") == 0; });
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(LastArchiveStatus, 0);
    EXPECT_EQ(dumpSeenByAnotherCopy(B()).size(), 3);
    EXPECT_TRUE(boxes.shown.empty());
}

// A notice of what a unit did is shown after the unit's messages once it committed, and never when
// it rolled back, whatever ended it: the work refused, a write failed, the commit failed, or the
// outer unit it joined refused.
TEST_F(Units, ANoticeOfWhatAUnitDidIsShownOnlyOnceItCommitted)
{
    ScriptedMessagePresenter boxes;
    FaultyDisk disk;
    const QString message = QStringLiteral("messaggio"), notice = QStringLiteral("fatto");
    const auto work = [&](const std::function<bool()>& end) {
        return [&, end] {
            ShowNoticeAfterCommit(notice, MessageStyle::Exclamation, QStringLiteral("ATTENZIONE"));
            ShowMessageAfterWork(message, MessageStyle::Exclamation, QStringLiteral("Errore"));
            return put(a, "00000002", "secondo") == 0 && end();
        };
    };
    const QString report = QStringLiteral("Errore:  14\rOperazione: registrazione dati\rArchivio: mov. contabili\rPosizione:  ");
    const struct {
        const char* name;
        std::function<bool()> end;
        QStringList shown;
    } cases[] = {
        {"committed", [] { return true; }, {message, notice}},
        {"the work refused", [] { return false; }, {message}},
        {"a write failed",
         [] {
             LastArchiveStatus = ArchiveStatus::IoError;
             ReportArchiveError(ArchiveOperation::Write, 8, 120);
             return false;
         },
         {message, QStringLiteral("ERRORE DISCO"), report + QStringLiteral("120")}},
        {"the commit failed",
         [&] {
             disk.failWrite(1, SQLITE_IOERR);
             return true;
         },
         {message, QStringLiteral("ERRORE DISCO"), report + QStringLiteral("77")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = dumpHere(A());
        boxes.shown.clear();
        const bool done = RunUnitOfWork({4, 8, 77}, work(c.end));
        disk.failWrite(0, SQLITE_OK);
        EXPECT_EQ(done, c.shown.contains(notice));
        QStringList shown;
        for (const auto& box : boxes.shown)
            shown << box.text;
        EXPECT_EQ(shown.join(u'|').toStdString(), c.shown.join(u'|').toStdString());
        if (!done) {
            EXPECT_EQ(dumpHere(A()), before);
        }
    }

    SCOPED_TRACE("joined an outer unit that refused");
    boxes.shown.clear();
    EXPECT_FALSE(RunUnitOfWork({4, 8, 77}, [&] {
        EXPECT_TRUE(RunUnitOfWork({4, 8, 78}, work([] { return true; })));
        return false;
    }));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, message);
}

// A commit that fails is reported at the caller's site, and nothing of the unit is kept.
TEST_F(Units, AFailedCommitIsReportedAtTheCallersSite)
{
    const QStringList beforeA = dumpHere(A()), beforeB = dumpHere(B());
    ScriptedMessagePresenter boxes;
    FaultyDisk disk;
    const bool done = RunUnitOfWork({4, 8, 77}, [&] {
        const bool written = put(a, "00000002", "secondo") == 0 && put(b, "00000002", "secondo") == 0;
        disk.failWrite(1, SQLITE_IOERR);  // the first write of the commit
        return written;
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(LastArchiveStatus, ArchiveStatus::IoError);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("ERRORE DISCO"));
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Errore:  14\rOperazione: registrazione dati\rArchivio: mov. contabili\rPosizione:  77"));
    EXPECT_EQ(dumpHere(A()), beforeA);
    EXPECT_EQ(dumpHere(B()), beforeB);
}

// Another copy keeps the commit byte of the unit's archives and never lets it go (a copy that
// looks for dead copies' leftovers, hung): the unit does not commit without it, gives way and runs
// again until the patience ran out, and ends with its message, nothing written; once let go, it
// commits.
TEST_F(Units, ACommitAnotherCopyKeepsWaitingEndsWithItsMessage)
{
    const QStringList beforeA = dumpHere(A()), beforeB = dumpHere(B());
    const QString lockFiles[] = {archive_files::filePath(A(), archive_files::LockExt), archive_files::filePath(B(), archive_files::LockExt)};
    std::optional<LockHolder> holder(std::in_place, [&] {
        for (const QString& path : lockFiles) {
            const int id = record_locks::acquireFile(path);
            if (id < 0 || record_locks::lockCommitByte(id, true) != ArchiveStatus::Ok)
                return false;
        }
        return true;
    });
    ASSERT_TRUE(holder->holds());
    SetWorkWaitLimit(50);
    SetOtherCopiesPatience(300);
    ScriptedMessagePresenter boxes;
    const auto work = [&] { return put(a, "00000002", "secondo") == 0 && put(b, "00000002", "secondo") == 0; };
    EXPECT_FALSE(RunUnitOfWork({4, 8, 77}, work));
    EXPECT_EQ(LastArchiveStatus, ArchiveStatus::Locked);
    EXPECT_EQ(boxes.texts(),
              (QStringList{QStringLiteral("I dati non sono stati salvati: l'archivio \"mov. contabili\" è in uso da un'altra copia del "
                                          "programma, che non lo ha lasciato per un secondo. Riprovare più tardi; se l'attesa si ripete, "
                                          "chiudere il programma sull'altra postazione."),
                           QStringLiteral("Errore:  3\rOperazione: registrazione dati\rArchivio: mov. contabili\rPosizione:  77")}));
    EXPECT_EQ(dumpHere(A()), beforeA);
    EXPECT_EQ(dumpHere(B()), beforeB);

    EXPECT_TRUE(holder->letGo());
    holder.reset();
    boxes.shown.clear();
    EXPECT_TRUE(RunUnitOfWork({4, 8, 77}, work));
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(read(a, "00000002"), QStringLiteral("secondo"));
    SetWorkWaitLimit(1000);
    SetOtherCopiesPatience(60000);
}

// A unit's journal keeps a zeroed header until the unit commits, and no rollback reads it: a copy
// killed inside a unit leaves it until that archive is written again. The next unit removes it,
// whichever archive of the folder it writes, but never the journal of a copy still inside its unit.
TEST_F(Units, TheNextUnitRemovesTheJournalOfADeadCopyButNotOfALiveOne)
{
    const QString archive = A();
    const QString journal = archive_files::filePath(A(), archive_files::DataExt) + QStringLiteral("-journal");
    const auto writeInAUnit = [&](const char* key) {
        ArchiveHandle h = 0;
        DynamicRecord r(*FieldSpec::parse(Spec));
        r.text(1) = QStringLiteral("altra copia");
        return VmxOpen(archive, 0, 3, h) == 0 && VmxBeginWork() == 0 && VmxPut(h, QLatin1String(key), r, WriteMode::Insert) == 0;
    };
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t live = StartCopy([&] {
        char byte = 'r';
        return writeInAUnit("00000005") && write(ready[1], &byte, 1) == 1 && ::read(go[0], &byte, 1) == 1
            && VmxCommitWork() == 0;
    });
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_TRUE(QFile::exists(journal));
    ASSERT_TRUE(RunUnitOfWork({4, 1, 1}, [&] { return put(b, "00000002", "secondo") == 0; }));
    EXPECT_TRUE(QFile::exists(journal));
    ASSERT_EQ(write(go[1], &byte, 1), 1);
    EXPECT_TRUE(CopyEndedWell(live));
    EXPECT_EQ(read(a, "00000005"), QStringLiteral("altra copia"));
    EXPECT_THAT(leftovers(), ::testing::IsEmpty());

    EXPECT_FALSE(CopyEndedWell(StartCopy([&] {
        if (writeInAUnit("00000006"))
            raise(SIGKILL);
        return true;
    })));
    ASSERT_THAT(leftovers(), ::testing::ElementsAre(QFileInfo(journal).fileName()));
    ASSERT_TRUE(RunUnitOfWork({4, 1, 1}, [&] { return put(b, "00000003", "terzo") == 0; }));
    EXPECT_THAT(leftovers(), ::testing::IsEmpty());
    EXPECT_EQ(read(a, "00000006"), QStringLiteral("(1)"));
}

// A super-journal that no journal names, as a copy killed when it began to commit over two files
// leaves it, goes at the next unit, but not while a copy commits under the name of its archive.
TEST_F(Units, TheNextUnitRemovesASuperJournalNoJournalNamesOnceNoCopyCommitsUnderItsName)
{
    const QString records = archive_files::filePath(A(), archive_files::DataExt);
    const QString superJournal = records + QStringLiteral("-mj0A1B2C9D3");
    QFile file(superJournal);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QFile::encodeName(records + QStringLiteral("-journal")) + '\0'
               + QFile::encodeName(archive_files::filePath(B(), archive_files::DataExt) + QStringLiteral("-journal")) + '\0');
    file.close();

    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t committing = StartCopy([&] {
        const crash_leftovers::CommitUnderway underway(records);
        char byte = 'r';
        return write(ready[1], &byte, 1) == 1 && ::read(go[0], &byte, 1) == 1;
    });
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_TRUE(RunUnitOfWork({4, 1, 1}, [&] { return put(b, "00000002", "secondo") == 0; }));
    EXPECT_TRUE(QFile::exists(superJournal));
    ASSERT_EQ(write(go[1], &byte, 1), 1);
    EXPECT_TRUE(CopyEndedWell(committing));
    ASSERT_TRUE(RunUnitOfWork({4, 1, 1}, [&] { return put(b, "00000003", "terzo") == 0; }));
    EXPECT_THAT(leftovers(), ::testing::IsEmpty());
}

} // namespace
