// Archives on read-only data (files 0444 in a read-only folder, as on a read-only mount).
#include "core/isam/ArchiveDump.h"
#include "core/isam/Isam.h"
#include "core/isam/RefusedWrites.h"
#include "core/isam/StatusReport.h"
#include "core/text/SignPositionText.h"
#include "support/ProgramCopies.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// Leaves the process unable to change the folder and its files: without privileges when it runs
// with them, since the system lets a privileged user write anything.
bool becomeUnprivileged()
{
    // Without root the file modes already bind this process, so there is nothing to give up.
    if (geteuid() != 0)
        return true;
    // The group goes first: once the user id is dropped, the process no longer has the privilege
    // to change its group. If either call fails the result is false, and the callers stop instead
    // of testing with rights that ignore file modes.
    return setgid(65534) == 0 && setuid(65534) == 0;
}

TEST(ReadOnlyData, ArchivesCanBeListedAndDumpedButNotChanged)
{
    TempDataDir dir;
    const QString name = dir.archive(QStringLiteral("pc"));
    ASSERT_EQ(VmxCreate(name, 5, 0, 0, 0, QStringLiteral("x30$,#")), 0);
    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h), 0);
    DynamicRecord r(*FieldSpec::parse(QStringLiteral("x30$,#")));
    // Inserted as "Cas" then "Ban", so the dump expected below, with "Ban" first, shows key order
    // and not insertion order.
    for (const char* account : {"Cassa", "Banca"}) {
        r.text(1) = QString::fromLatin1(account);
        ASSERT_EQ(VmxPut(h, QString::fromLatin1(account).left(3), r, WriteMode::Insert), 0);
    }
    VmxClose(h);
    // The second archive has lost its lock file: read-only data cannot get it back.
    const QString other = dir.archive(QStringLiteral("pr"));
    ASSERT_EQ(VmxCreate(other, 10, 0, 0, 0, QStringLiteral("&,$")), 0);
    ASSERT_TRUE(QFile::remove(dir.path() + QStringLiteral("PR.ISF")));
    for (const QString& file : QDir(dir.path()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::setPermissions(dir.path() + file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The execute bits stay, since without them no file inside could be opened by path. Taking
    // away write on the folder is what prevents a lost file from being created again.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                       | QFile::ReadOther | QFile::ExeOther));

    // The checks run in a copy because dropping privileges cannot be undone: this process must
    // keep its own to restore the folder at the end.
    const int failed = RunInCopies(1, [name, other](int) {
        if (!becomeUnprivileged())
            return false;
        QStringList lines;
        // The first line gives key length and spec, then comes one line per record. The number
        // member was never set, hence the 0.
        if (archive_dump::dump(name, lines) != 0
            || lines != QStringList({"key=5 spec=x30$,#", "Ban | Banca | 0", "Cas | Cassa | 0"}))
            return false;
        ArchiveHandle h = 0, o = 0;
        // Both opens must succeed, including that of the archive with no lock file; the refusal is
        // expected only at the lock or write.
        if (VmxOpen(name, 0, 3, h) != 0 || VmxOpen(other, 0, 3, o) != 0)
            return false;
        DynamicRecord r(*FieldSpec::parse(QStringLiteral("x30$,#")));
        QString indexKey, primaryKey;
        // The first Next on a fresh handle gives the first entry of index 1, which is ordered by
        // the account text: "Banca" before "Cassa".
        const bool listed = VmxGet(h, 1, ReadMode::Next, QString(), indexKey, primaryKey, r) == 0 && indexKey == "Banca";
        r.text(1) = QStringLiteral("Erario");
        // "Era" is a new key and "Cas" an existing one, so neither a duplicate nor a missing
        // record can explain the refusals. The two locks cover an archive with its lock file and
        // one without.
        const bool refused = VmxLock(h, QStringLiteral("Cas")) == ArchiveStatus::ReadOnly
            && VmxLock(o, QStringLiteral("mc")) == ArchiveStatus::ReadOnly
            && VmxPut(h, QStringLiteral("Era"), r, WriteMode::Insert) == ArchiveStatus::ReadOnly
            && VmxDelete(h, QStringLiteral("Cas")) == ArchiveStatus::ReadOnly;
        return listed && refused && VmxClose(h) == 0 && VmxClose(o) == 0;
    });
    EXPECT_EQ(failed, 0);
    // Removing files needs write permission on their folder, not on the files, so giving the
    // folder back to its owner is enough for cleaning up.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Each write the system refuses on read-only data is reported in words after the status's fixed
// text, as the write it was, also where the caller reports a refused lock at a read; what the
// work loses is said when it was named. An archive missing at its open is still the status's own box, also after a refusal
// nobody reported.
TEST(ReadOnlyData, RefusedWritesAreReportedAsWritesInWords)
{
    TempDataDir dir;
    const QString name = dir.archive(QStringLiteral("pr"));
    ASSERT_EQ(VmxCreate(name, 10, 0, 0, 0, QStringLiteral("&,$")), 0);
    for (const QString& file : QDir(dir.path()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::setPermissions(dir.path() + file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                       | QFile::ReadOther | QFile::ExeOther));

    const int failed = RunInCopies(1, [name](int) {
        if (!becomeUnprivileged())
            return false;
        ArchiveHandle h = 0;
        if (VmxOpen(name, 0, 3, h) != 0)
            return false;
        // Text of the first box: the loss sentence varies by case, the reason after it is fixed.
        const auto words = [](const QString& notSaved) {
            return QStringLiteral("ERRORE DOS\r") + notSaved
                + QStringLiteral(": il sistema non ha consentito la scrittura nell'archivio \"progressivi\" perché questo utente non "
                                 "ha il permesso di modificarlo.");
        };
        // Text of the second box. Refused writes and a missing archive both show 13 here, so only
        // the first box tells them apart.
        const auto detail = [](int status, const char* operation, const char* archive, int position) {
            return QStringLiteral("Errore: ") + SignPositionText(status) + QStringLiteral("\rOperazione: ") + QLatin1String(operation)
                + QStringLiteral("\rArchivio: ") + QLatin1String(archive) + QStringLiteral("\rPosizione: ") + SignPositionText(position);
        };
        struct Case {
            const char* what;
            std::function<void()> call;
            QStringList boxes;
        };
        DynamicRecord r(*FieldSpec::parse(QStringLiteral("&,$")));
        // The cases share one handle and run in this order, so anything a case left behind would
        // show in the next one's boxes.
        const Case cases[] = {
            {"a lock reported at a read",
             [&] {
                 LastArchiveStatus = VmxLock(h, QStringLiteral("mc"));
                 ReportArchiveError(ArchiveOperation::Read, 4, 1150);
             },
             {words(QStringLiteral("I dati non sono stati salvati")), detail(13, "registrazione dati", "progressivi", 1150)}},
            {"a write, its loss named",
             [&] {
                 // With two sentences alive at once the outer one is expected in the box. Both
                 // last until the lambda ends, so the report has to be made inside it.
                 const NotSavedOnRefusal notSaved(QStringLiteral("Il cliente non è stato registrato"));
                 const NotSavedOnRefusal inner(QStringLiteral("La registrazione non è stata effettuata"));
                 LastArchiveStatus = VmxPut(h, QStringLiteral("mc"), r, WriteMode::Write);
                 ReportArchiveError(ArchiveOperation::Write, 4, 1152);
             },
             {words(QStringLiteral("Il cliente non è stato registrato")), detail(13, "registrazione dati", "progressivi", 1152)}},
            {"a deletion",
             [&] {
                 // No loss is named here, so the general sentence must be back after the previous
                 // case's objects are gone.
                 LastArchiveStatus = VmxDelete(h, QStringLiteral("mc"));
                 ReportArchiveError(ArchiveOperation::Delete, 4, 7);
             },
             {words(QStringLiteral("I dati non sono stati salvati")), detail(13, "cancellazione dati", "progressivi", 7)}},
            {"a missing archive after a refusal nobody reported",
             [&] {
                 // The result is dropped on purpose: this refusal must not colour the report of
                 // the failed open that follows, whose first box stays the bare "ERRORE DOS".
                 VmxPut(h, QStringLiteral("mc"), r, WriteMode::Write);
                 ArchiveHandle missing = 0;
                 LastArchiveStatus = VmxOpen(name + QStringLiteral("x"), 0, 3, missing);
                 ReportArchiveError(ArchiveOperation::Open, 4, 9);
             },
             {QStringLiteral("ERRORE DOS"), detail(13, "apertura file", "progressivi", 9)}},
        };
        bool all = true;
        for (const Case& c : cases) {
            // A new presenter for each case, in place before the call, so that its texts hold that
            // case's boxes alone.
            ScriptedMessagePresenter boxes;
            c.call();
            if (boxes.texts() != c.boxes) {
                // A failed expectation inside a copy would not reach the parent's test result, so
                // the mismatch is printed and passed back through the return value. The loop goes
                // on, to show every case that differs.
                std::fprintf(stderr, "%s: %s\n", c.what, qPrintable(boxes.texts().join(u'|')));
                all = false;
            }
        }
        return all && VmxClose(h) == 0;
    });
    EXPECT_EQ(failed, 0);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
