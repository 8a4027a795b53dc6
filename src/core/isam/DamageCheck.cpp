#include "core/isam/DamageCheck.h"

#include "core/files/HeldFolderLooks.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/SqliteConnection.h"
#include "core/isam/WorkUnit.h"

#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

namespace damage_check {

namespace {

using namespace ArchiveStatus;

// Looked at before every call of every archive: a run without damage asks nothing more.
bool someDamaged = false;

struct Checks {
    QSet<QString> sound;    // found sound in this run
    QSet<QString> put_off;  // opened, their check not run yet
    QSet<QString> damaged;  // found damaged in this run
    std::function<void()> schedule;
    qint64 deferFrom = 0;
};

Checks& checks()
{
    static Checks c;
    return c;
}

std::int16_t quickCheck(sqlite3* db)
{
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &s, nullptr);
    std::int16_t status = sqlite_connection::statusOf(rc, db);
    if (status == Ok) {
        rc = sqlite_connection::step(db, s);
        if (rc == SQLITE_ROW)
            status = QByteArray(static_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0)) == "ok" ? Ok : IoError;
        else
            status = rc == SQLITE_DONE ? IoError : sqlite_connection::statusOf(rc, db);
    }
    sqlite3_finalize(s);
    return status;
}

// Notes what the check of `path` found. Only damage is kept as damage: a check that could not be
// run (no memory, too many files) is run again at the next open.
std::int16_t noted(const QString& path, std::int16_t status)
{
    Checks& c = checks();
    c.put_off.remove(path);
    if (status == Ok) {
        c.sound.insert(path);
        c.damaged.remove(path);
        someDamaged = !c.damaged.isEmpty();
    } else if (status == IoError) {
        c.damaged.insert(path);
        someDamaged = true;
    }
    return status;
}

// The put-off check of `path`, on a connection of its own.
std::int16_t checkPutOff(QString path)
{
    sqlite3* db = nullptr;
    std::int16_t status = sqlite_connection::open(path, db);
    if (status == Ok)
        status = quickCheck(db);
    sqlite3_close_v2(db);
    // A file removed since it was opened is no longer the archive: nothing to keep of it.
    if (status == Missing) {
        checks().put_off.remove(path);
        return Ok;
    }
    return noted(path, status);
}

} // namespace

std::int16_t atOpen(sqlite3* db)
{
    Checks& c = checks();
    const QString path = QString::fromUtf8(sqlite3_db_filename(db, "main"));
    // A file found damaged is checked again at each open: another copy may have rebuilt it.
    if (c.damaged.contains(path))
        return noted(path, quickCheck(db));
    if (c.sound.contains(path) || c.put_off.contains(path))
        return Ok;
    if (c.schedule && held_looks::sizeOf(path) >= c.deferFrom) {
        const bool first = c.put_off.isEmpty();
        c.put_off.insert(path);
        if (first)
            c.schedule();
        return Ok;
    }
    return noted(path, quickCheck(db));
}

std::int16_t checkNow(sqlite3* db)
{
    return quickCheck(db);
}

std::int16_t beforeWrite(const QString& dataPath)
{
    Checks& c = checks();
    if (!c.put_off.isEmpty() && c.put_off.contains(dataPath))
        return checkPutOff(dataPath);
    return isDamaged(dataPath) ? IoError : Ok;
}

void forget(const QString& path)
{
    Checks& c = checks();
    // Named as the connections name files (below the data directory held, as given), or by the
    // absolute path of a file already gone.
    for (const QString& form : {QString::fromUtf8(sqlite_connection::fileName(path)), QFileInfo(path).absoluteFilePath()}) {
        if (form.isEmpty())
            continue;
        c.sound.remove(form);
        c.put_off.remove(form);
        c.damaged.remove(form);
    }
    someDamaged = !c.damaged.isEmpty();
}

bool isDamaged(const QString& dataPath)
{
    return someDamaged && checks().damaged.contains(dataPath);
}

void setDeferral(std::function<void()> schedule, qint64 fromBytes)
{
    Checks& c = checks();
    c.schedule = std::move(schedule);
    c.deferFrom = fromBytes;
}

void runDeferred()
{
    Checks& c = checks();
    // Not inside a unit of work: the checks wait for the next turn.
    if (work_unit::isOpen()) {
        if (!c.put_off.isEmpty() && c.schedule)
            c.schedule();
        return;
    }
    while (!c.put_off.isEmpty()) {
        const QString path = *c.put_off.cbegin();  // a copy: the check takes it out of the set
        checkPutOff(path);
    }
}

} // namespace damage_check
