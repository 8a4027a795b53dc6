#include "core/isam/Isam.h"
#include "core/isam/WholeArchives.h"

#include "core/files/HeldFolderLooks.h"
#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/ArchiveReplace.h"
#include "core/isam/ChangeCounter.h"
#include "core/isam/DamageCheck.h"
#include "core/isam/RecordCodec.h"
#include "core/isam/RecordLocks.h"
#include "core/isam/RefusedWrites.h"
#include "core/isam/SqliteConnection.h"
#include "core/isam/WorkUnit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace ArchiveStatus;

using sqlite_connection::execute;
using sqlite_connection::syncFolderOf;

std::int16_t statusOfSqlite(int rc, sqlite3* db)
{
    return sqlite_connection::statusOf(rc, db);
}

// Owns one prepared statement. Never copied: a copy would leave the statement unfinalized, and a
// connection with a statement left open cannot close (it lingers, keeping its file descriptors).
struct Statement {
    sqlite3_stmt* stmt = nullptr;

    Statement() = default;
    Statement(Statement&& other) noexcept : stmt(std::exchange(other.stmt, nullptr)) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;
    ~Statement() { finalize(); }

    void finalize()
    {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
};

// Keeps a statement's bindings and read lock only for the duration of one call.
struct ResetGuard {
    sqlite3_stmt* stmt;
    ~ResetGuard()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void bindText(sqlite3_stmt* s, int at, const QByteArray& utf8)
{
    sqlite3_bind_text(s, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QByteArray columnBytes(sqlite3_stmt* s, int col)
{
    const void* p = sqlite3_column_blob(s, col);
    const int n = sqlite3_column_bytes(s, col);
    return QByteArray(static_cast<const char*>(p), n);
}

// Index entries as read from the database, packed in one buffer.
struct EntryRef {
    int pk, pkLen, key, keyLen, data, dataLen;
    qint64 seq;
};

// The buffer keeps its room between reads and grows geometrically, so that a long scan copies
// each record once.
struct Entries {
    std::vector<char> bytes;
    std::vector<EntryRef> refs;

    void clear()
    {
        bytes.clear();
        refs.clear();
    }
    void add(sqlite3_stmt* s)
    {
        EntryRef r;
        r.pk = append(s, 0, r.pkLen);
        r.data = append(s, 1, r.dataLen);
        r.key = append(s, 2, r.keyLen);
        r.seq = sqlite3_column_int64(s, 3);
        refs.push_back(r);
    }
    const char* at(int offset) const { return bytes.data() + offset; }

private:
    int append(sqlite3_stmt* s, int col, int& len)
    {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(s, col));
        len = sqlite3_column_bytes(s, col);
        const int offset = int(bytes.size());
        bytes.insert(bytes.end(), p, p + len);
        return offset;
    }
};

// Bytes kept from one read to the next, in room that is kept too: a scan holds the last entry's
// key and record while it steps through thousands.
class HeldBytes {
public:
    void hold(const char* bytes, std::size_t size)
    {
        if (size > m_room.size())
            m_room.resize(size);
        if (size != 0)
            std::memcpy(m_room.data(), bytes, size);
        m_size = size;
    }
    std::string_view view() const { return {m_room.data(), m_size}; }

private:
    std::vector<char> m_room;
    std::size_t m_size = 0;
};

struct Position {
    enum Kind { BeforeFirst, AfterLast, AtEntry, AtGap } kind = BeforeFirst;
    QByteArray key;  // AtEntry: the entry's key; AtGap: the key that was looked up
    qint64 seq = 0;
};

// Entries read ahead in one direction. They are served only while the database file's change
// counter is unchanged, so no copy of the program ever reads a record older than the last commit.
struct ReadAhead {
    int direction = 0;
    Entries entries;
    std::size_t next = 0;
    std::uint64_t token = 0;
    int size = 0;

    bool holdsPosition() const { return direction != 0 && next > 0; }
};

enum Query { QEqual, QAfterEntry, QAfterKey, QFirst, QBeforeEntry, QBeforeKey, QLast, QFromKey, QueryCount };

// The statements of one archive on one connection: its own, or a unit of work's, where the
// records table lies in the schema under which the unit attached the file.
struct Statements {
    sqlite3* db = nullptr;
    QByteArray table;  // "records", qualified by the schema on a unit's connection
    std::vector<std::array<Statement, QueryCount>> queries;  // by index number
    Statement insert, upsert, update, sameKeysUpdate, dataUpdate, remove;

    Statements() = default;
    Statements(const Statements&) = delete;
    Statements& operator=(const Statements&) = delete;

    void use(sqlite3* connection, const QByteArray& schema, std::size_t indexCount)
    {
        clear();
        db = connection;
        table = schema + ".records";
        queries = std::vector<std::array<Statement, QueryCount>>(indexCount);
    }
    // Finalizes every statement; the connection itself is closed by its owner.
    void clear()
    {
        queries.clear();
        for (Statement* st : {&insert, &upsert, &update, &sameKeysUpdate, &dataUpdate, &remove})
            st->finalize();
        db = nullptr;
    }
    std::int16_t prepare(Statement& st, const QByteArray& sql)
    {
        if (st.stmt)
            return Ok;
        const int rc = sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st.stmt, nullptr);
        return statusOfSqlite(rc, db);
    }
};

struct IndexState {
    // While a read-ahead serves the entries, the position is its last served entry.
    Position pos;
    ReadAhead ahead;

    void settlePosition()
    {
        if (!ahead.holdsPosition())
            return;
        const EntryRef& e = ahead.entries.refs[ahead.next - 1];
        pos.kind = Position::AtEntry;
        pos.key = QByteArray(ahead.entries.at(e.key), e.keyLen);
        pos.seq = e.seq;
    }
    void dropAhead()
    {
        settlePosition();
        ahead.direction = 0;
        ahead.next = 0;
        ahead.entries.clear();
    }
    void setPosition(Position::Kind kind, const QByteArray& key = {}, qint64 seq = 0)
    {
        ahead.direction = 0;
        ahead.next = 0;
        ahead.entries.clear();
        pos.kind = kind;
        pos.key = key;
        pos.seq = seq;
    }
};

constexpr int MaxReadAhead = 512;

class Archive {
public:
    ~Archive()
    {
        // Every statement goes before the connection, which then closes at once.
        inUnit.clear();
        own.clear();
        if (db)
            sqlite3_close(db);
        if (lockId > 0)
            record_locks::releaseFile(lockId);
    }

    sqlite3* db = nullptr;  // the archive's own connection
    sqlite3_vfs* fileLayer = nullptr;  // the file layer it was opened through
    archive_files::Definition stored;  // the definition its records file holds
    QString dataPath;       // its records file, as the connection names it
    struct stat closedAs = {};  // the records file when the handle closed, its connection kept
    dev_t device = 0;       // and that file's identity when it was opened
    ino_t inode = 0;
    pid_t opener = ::getpid();  // a child of fork() opens its archives itself
    FieldSpec spec;
    int keyLength = 0;
    int lockId = -1;
    std::vector<IndexState> indexes;  // by index number; only 0 and the index members are used
    Statements own;
    Statements inUnit;  // on the units' connection, once a unit reached the records file
    ChangeCounter counter;
    QByteArray blob;               // the record being written, encoded
    std::vector<QByteArray> keys;  // and its secondary keys, by index member
    // The stored bytes of the record last read by its primary key through the unit, with the count
    // of the unit's writes then: while no write followed, a rewrite of some of its members starts
    // from them instead of reading the record again.
    HeldBytes lastRead;
    QByteArray lastReadKey;
    std::uint64_t lastReadWrites = 0;

    void keepLastRead(const QByteArray& key, const char* data, int size)
    {
        lastRead.hold(data, std::size_t(size));
        lastReadKey = key;
        lastReadWrites = work_unit::writes();
    }
    bool holdsLastRead(const Statements& via, const QByteArray& key) const
    {
        return &via == &inUnit && !lastReadKey.isEmpty() && lastReadWrites == work_unit::writes() && lastReadKey == key;
    }

    bool validIndex(int index) const { return index == 0 || spec.isIndex(index); }
    int keyLengthOf(int index) const { return index == 0 ? keyLength : spec.member(index).keyLength; }

    // The statements every call goes through: inside a unit the unit's, for every write and for
    // reads of a records file attached to the unit's connection (one that a unit wrote, through
    // this handle or another), the archive's own otherwise. Reading an attached file through the
    // unit uses the pages the unit's connection holds, instead of reading them again through the
    // own connection after every unit that changed them. A write joins the file to the unit.
    // Null when joining failed; `status` says why.
    Statements* route(bool write, std::int16_t& status)
    {
        status = Ok;
        if (!work_unit::isOpen())
            return &own;
        sqlite3* unitDb = nullptr;
        QByteArray schema;
        if (write) {
            if ((status = work_unit::join(dataPath, unitDb, schema)) != Ok)
                return nullptr;
        } else if (!work_unit::find(dataPath, unitDb, schema)) {
            return &own;
        }
        if (!inUnit.db)
            inUnit.use(unitDb, schema, indexes.size());
        return &inUnit;
    }

    // What a read-ahead is valid for: on the archive's own connection, SQLite's file change
    // counter, which every commit advances; inside a unit, the unit's count of writes, as no other
    // copy can commit to a file the unit reads or writes (it holds the file until it ends). The
    // counter's map is made at the first step through the own connection, when no connection of
    // this process holds a lock on the file (statements are reset after every call, and the open
    // unit does not hold the file).
    bool readToken(const Statements& via, std::uint64_t& token)
    {
        if (&via == &inUnit) {
            token = (std::uint64_t(1) << 63) | work_unit::writes();
            return true;
        }
        if (!counter.tried() && !work_unit::holds(dataPath))
            counter.map(dataPath);
        std::uint32_t value = 0;
        if (!counter.read(value))
            return false;
        token = value;
        return true;
    }

    sqlite3_stmt* query(Statements& via, int index, Query q);
    std::int16_t fetch(Statements& via, int index, Query q, const QByteArray& key, qint64 seq, int limit, Entries& out);
};

// A long scan that follows the order the records are stored in reads each page once: past its first
// entries it goes through a small page cache that stays in the processor's caches, rather than filling
// the connection's large cache with fresh memory page by page. A scan through an index whose order is
// not the records' comes back to pages it read before: it keeps the large cache, which holds them,
// instead of reading them again from the file. Short scans (a key looked up) keep the large cache and
// what it holds. The large cache is given back when the scan ends.
class ScanCache {
public:
    static constexpr int LongScan = 1000;  // entries
    static constexpr int SmallCacheKiB = 2000;
    // How many of its first LongScan records may be stored before the record read just before them
    // in a scan that still follows the stored order (a few records rewritten, stored anew at the end).
    static constexpr int FewStepsBack = LongScan / 8;

    explicit ScanCache(const Statements& via) : m_db(via.table == "main.records" ? via.db : nullptr) {}
    ~ScanCache()
    {
        if (m_saved != 0)
            sqlite_connection::execute(m_db, "PRAGMA main.cache_size=" + QByteArray::number(m_saved));
    }
    ScanCache(const ScanCache&) = delete;
    ScanCache& operator=(const ScanCache&) = delete;

    // `row` is where the record is stored.
    void entryRead(qint64 row)
    {
        if (row < m_lastRow)
            ++m_stepsBack;
        m_lastRow = row;
        if (++m_entries != LongScan || !m_db || m_stepsBack > FewStepsBack)
            return;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, "PRAGMA main.cache_size", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            const qint64 size = sqlite3_column_int64(s, 0);
            // Only a cache larger than the small one is narrowed (negative sizes are KiB, positive pages).
            if (size < -SmallCacheKiB || size > SmallCacheKiB / 4) {
                m_saved = size;
                sqlite_connection::execute(m_db, "PRAGMA main.cache_size=-" + QByteArray::number(SmallCacheKiB));
            }
        }
        sqlite3_finalize(s);
    }

private:
    sqlite3* m_db;
    int m_entries = 0;
    qint64 m_lastRow = 0;
    int m_stepsBack = 0;
    qint64 m_saved = 0;  // the large cache's size once narrowed
};

QByteArray keyColumn(int index)
{
    return index == 0 ? QByteArray("pk") : "k" + QByteArray::number(index);
}

QByteArray orderBy(int index, bool descending)
{
    const char* dir = descending ? " DESC" : "";
    if (index == 0)
        return QByteArray("pk") + dir;
    const QByteArray n = QByteArray::number(index);
    return "k" + n + dir + ", s" + n + dir;
}

sqlite3_stmt* Archive::query(Statements& via, int index, Query q)
{
    Statement& st = via.queries[std::size_t(index)][q];
    if (st.stmt)
        return st.stmt;
    const QByteArray k = keyColumn(index);
    const QByteArray s = index == 0 ? QByteArray() : "s" + QByteArray::number(index);
    const QByteArray selected = "SELECT pk, data, " + k + ", " + (index == 0 ? QByteArray("0") : s);
    const QByteArray cols = selected + " FROM " + via.table;
    const QByteArray tuple = index == 0 ? k : "(" + k + ", " + s + ")";
    const QByteArray param = index == 0 ? QByteArray("?1") : QByteArray("(?1, ?2)");
    QByteArray sql;
    switch (q) {
    case QEqual: sql = cols + " WHERE " + k + " = ?1 ORDER BY " + orderBy(index, false) + " LIMIT 1"; break;
    case QAfterEntry: sql = cols + " WHERE " + tuple + " > " + param + " ORDER BY " + orderBy(index, false) + " LIMIT ?3"; break;
    case QAfterKey: sql = cols + " WHERE " + k + " > ?1 ORDER BY " + orderBy(index, false) + " LIMIT ?3"; break;
    case QFirst: sql = cols + " ORDER BY " + orderBy(index, false) + " LIMIT ?3"; break;
    case QBeforeEntry: sql = cols + " WHERE " + tuple + " < " + param + " ORDER BY " + orderBy(index, true) + " LIMIT ?3"; break;
    case QBeforeKey: sql = cols + " WHERE " + k + " < ?1 ORDER BY " + orderBy(index, true) + " LIMIT ?3"; break;
    case QLast: sql = cols + " ORDER BY " + orderBy(index, true) + " LIMIT ?3"; break;
    case QFromKey:
        // A scan also reads where each record is stored, to choose its page cache.
        sql = selected + ", rowid FROM " + via.table + " WHERE " + k + " >= ?1 ORDER BY " + orderBy(index, false);
        break;
    case QueryCount: return nullptr;
    }
    if (via.prepare(st, sql) != Ok)
        return nullptr;
    return st.stmt;
}

std::int16_t Archive::fetch(Statements& via, int index, Query q, const QByteArray& key, qint64 seq, int limit, Entries& out)
{
    out.clear();
    sqlite3_stmt* s = query(via, index, q);
    if (!s)
        return statusOfSqlite(sqlite3_errcode(via.db), via.db);
    ResetGuard guard{s};
    if (q == QAfterEntry || q == QBeforeEntry) {
        bindText(s, 1, key);
        sqlite3_bind_int64(s, 2, seq);
    } else if (q == QEqual || q == QAfterKey || q == QBeforeKey) {
        bindText(s, 1, key);
    }
    if (q != QEqual)
        sqlite3_bind_int(s, 3, limit);
    int rc = sqlite_connection::step(via.db, s);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(s))
        out.add(s);
    return rc == SQLITE_DONE ? Ok : statusOfSqlite(rc, via.db);
}

std::vector<std::unique_ptr<Archive>>& handles()
{
    static std::vector<std::unique_ptr<Archive>> table;
    return table;
}

// What the handles prepared on the units' connection for a records file goes before the file
// leaves that connection.
void forgetUnitStatements(const QString& dataPath)
{
    for (const auto& archive : handles()) {
        if (archive && (dataPath.isEmpty() || archive->dataPath == dataPath))
            archive->inUnit.clear();
    }
}

const bool unitStatementsForgotten = (work_unit::setForgetStatements(forgetUnitStatements), true);

Archive* archiveOf(ArchiveHandle handle)
{
    auto& table = handles();
    if (handle <= 0 || std::size_t(handle) > table.size())
        return nullptr;
    return table[std::size_t(handle - 1)].get();
}

// A link at one of the names is removed as a link.
bool removeIfPresent(const QString& path, bool& removedAny)
{
    if (!own_files::present(path))
        return true;
    removedAny = true;
    return own_files::removeFile(path);
}

// Removes the files of an archive; the definition goes first, so an interrupted removal
// leaves an archive that reads as missing rather than one with a stale definition.
std::int16_t removeArchiveFiles(const QString& name, bool& removedAny)
{
    removedAny = false;
    const QString data = archive_files::filePath(name, archive_files::DataExt);
    bool ok = removeIfPresent(archive_files::filePath(name, archive_files::DefinitionExt), removedAny);
    ok = removeIfPresent(data, removedAny) && ok;
    ok = removeIfPresent(data + QLatin1String("-journal"), removedAny) && ok;
    ok = removeIfPresent(archive_files::filePath(name, archive_files::LockExt), removedAny) && ok;
    return ok ? Ok : IoError;
}

// The tables of a records file, the primary key's index with them.
QByteArray tablesFor(const FieldSpec& spec)
{
    QByteArray sql = "CREATE TABLE meta(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
                     "CREATE TABLE records(pk TEXT NOT NULL UNIQUE, data BLOB NOT NULL";
    for (int m : spec.indexMembers()) {
        const QByteArray n = QByteArray::number(m);
        sql += ", k" + n + " TEXT NOT NULL DEFAULT '', s" + n + " INTEGER NOT NULL DEFAULT 0";
    }
    return sql + ");";
}

// The indexes of the secondary keys.
QByteArray secondaryIndexesFor(const FieldSpec& spec)
{
    QByteArray sql;
    for (int m : spec.indexMembers()) {
        const QByteArray n = QByteArray::number(m);
        sql += "CREATE INDEX ix" + n + " ON records(k" + n + ", s" + n + ");";
    }
    return sql;
}

// The definition stored inside the data file; it must agree with the definition file.
std::int16_t readStoredDefinition(sqlite3* db, archive_files::Definition& def)
{
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name, value FROM meta", -1, &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        return statusOfSqlite(rc, db);
    }
    for (rc = sqlite_connection::step(db, s); rc == SQLITE_ROW; rc = sqlite3_step(s)) {
        const QByteArray name = columnBytes(s, 0);
        const QString value = QString::fromUtf8(columnBytes(s, 1));
        if (name == "key")
            def.keyLength = value.toInt();
        else if (name == "spec")
            def.fieldSpec = value;
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? Ok : statusOfSqlite(rc, db);
}

std::int16_t checkRecord(const Archive& a, const Record& record)
{
    const FieldSpec& given = record.spec();
    if (&given == &a.spec || given.text() == a.spec.text() || record_codec::sameLayout(given, a.spec))
        return Ok;
    return IoError;
}

// Encodes the record and its secondary keys once for the write statements of one write.
void encodeWrite(Archive& a, const Record& record)
{
    record_codec::encode(record, a.blob);
    a.keys.clear();
    for (int m : a.spec.indexMembers())
        a.keys.push_back(record_codec::normalizeKey(record.field(m).texts()[0], a.spec.member(m).keyLength).toUtf8());
}

// Binds primary key, data and secondary keys for the write statements: ?1 pk, ?2 data, ?3.. keys.
void bindWrite(const Archive& a, sqlite3_stmt* s, const QByteArray& pk)
{
    bindText(s, 1, pk);
    sqlite3_bind_blob(s, 2, a.blob.constData(), int(a.blob.size()), SQLITE_STATIC);
    int at = 3;
    for (const QByteArray& key : a.keys)
        sqlite3_bind_text(s, at++, key.constData(), int(key.size()), SQLITE_STATIC);
}

QByteArray nextSeq(const QByteArray& table, int member, int param)
{
    const QByteArray n = QByteArray::number(member);
    return "(SELECT COALESCE(MAX(s" + n + "), 0) + 1 FROM " + table + " WHERE k" + n + " = ?" + QByteArray::number(param) + ")";
}

// Equal secondary keys keep the order in which they were written: a new key value takes the
// next sequence number among its equals; a rewrite that keeps the value keeps its place.
QByteArray insertSql(const FieldSpec& spec, const QByteArray& table, bool replace)
{
    QByteArray cols = "pk, data", values = "?1, ?2", update = "data = excluded.data";
    int at = 3;
    for (int m : spec.indexMembers()) {
        const QByteArray n = QByteArray::number(m);
        cols += ", k" + n + ", s" + n;
        values += ", ?" + QByteArray::number(at) + ", " + nextSeq(table, m, at);
        update += ", s" + n + " = CASE WHEN t.k" + n + " = excluded.k" + n + " THEN t.s" + n + " ELSE excluded.s" + n + " END";
        update += ", k" + n + " = excluded.k" + n;
        ++at;
    }
    return "INSERT INTO " + table + " AS t(" + cols + ") VALUES(" + values + ") ON CONFLICT(pk) DO "
        + (replace ? "UPDATE SET " + update : QByteArray("NOTHING"));
}

QByteArray updateSql(const FieldSpec& spec, const QByteArray& table)
{
    QByteArray set = "data = ?2";
    int at = 3;
    for (int m : spec.indexMembers()) {
        const QByteArray n = QByteArray::number(m);
        const QByteArray p = "?" + QByteArray::number(at);
        set += ", s" + n + " = CASE WHEN k" + n + " = " + p + " THEN s" + n + " ELSE " + nextSeq(table, m, at) + " END";
        set += ", k" + n + " = " + p;
        ++at;
    }
    return "UPDATE " + table + " SET " + set + " WHERE pk = ?1";
}

// A rewrite that changes no secondary key (balances, counters, flags) replaces the data alone and
// leaves the indexes untouched, so a commit writes only the record's own page.
QByteArray sameKeysUpdateSql(const FieldSpec& spec, const QByteArray& table)
{
    QByteArray where = "pk = ?1";
    int at = 3;
    for (int m : spec.indexMembers())
        where += " AND k" + QByteArray::number(m) + " = ?" + QByteArray::number(at++);
    return "UPDATE " + table + " SET data = ?2 WHERE " + where;
}

std::int16_t decodeEntry(const Entries& entries, const EntryRef& e, QString& indexKey, QString& primaryKey, Record& record)
{
    if (!record_codec::decode(entries.at(e.data), e.dataLen, record))
        return IoError;
    // Into the callers' texts, keeping their room: a scan reads its keys into the same two texts.
    record_codec::assignUtf8(indexKey, entries.at(e.key), e.keyLen);
    record_codec::assignUtf8(primaryKey, entries.at(e.pk), e.pkLen);
    return Ok;
}

int compareEntries(std::string_view key1, qint64 seq1, std::string_view key2, qint64 seq2)
{
    const int c = key1.compare(key2);
    if (c != 0)
        return c < 0 ? -1 : 1;
    return seq1 < seq2 ? -1 : (seq1 > seq2 ? 1 : 0);
}

// True when every fetched entry lies strictly beyond the one before it in the direction of the
// scan, the first beyond the position the scan stood at. A damaged index can lead a query back to
// an earlier key; a scan that followed it would never end.
bool movesForward(const Position& from, const Entries& entries, int direction)
{
    bool bounded = from.kind == Position::AtEntry || from.kind == Position::AtGap;
    bool keyOnly = from.kind == Position::AtGap;  // after a miss: beyond the key that was looked up
    std::string_view key(from.key.constData(), std::size_t(from.key.size()));
    qint64 seq = from.seq;
    for (const EntryRef& e : entries.refs) {
        const std::string_view k(entries.at(e.key), std::size_t(e.keyLen));
        if (bounded && compareEntries(k, keyOnly ? 0 : e.seq, key, keyOnly ? 0 : seq) != direction)
            return false;
        bounded = true;
        keyOnly = false;
        key = k;
        seq = e.seq;
    }
    return true;
}

std::int16_t step(Archive& a, Statements& via, int index, int direction, QString& indexKey, QString& primaryKey, Record& record)
{
    IndexState& st = a.indexes[std::size_t(index)];
    ReadAhead& ahead = st.ahead;
    std::uint64_t token = 0;
    const bool counterKnown = a.readToken(via, token);
    if (ahead.direction == direction && ahead.next < ahead.entries.refs.size() && counterKnown && token == ahead.token) {
        const EntryRef& e = ahead.entries.refs[ahead.next++];
        return decodeEntry(ahead.entries, e, indexKey, primaryKey, record);
    }

    const bool continuing = ahead.direction == direction && ahead.next == ahead.entries.refs.size();
    st.settlePosition();
    Query q = QFirst;
    const Position& pos = st.pos;
    if (direction > 0) {
        switch (pos.kind) {
        case Position::BeforeFirst: q = QFirst; break;
        case Position::AtEntry: q = QAfterEntry; break;
        case Position::AtGap: q = QAfterKey; break;
        case Position::AfterLast: st.setPosition(Position::AfterLast); return NotFound;
        }
    } else {
        switch (pos.kind) {
        case Position::AfterLast: q = QLast; break;
        case Position::AtEntry: q = QBeforeEntry; break;
        case Position::AtGap: q = QBeforeKey; break;
        case Position::BeforeFirst: st.setPosition(Position::BeforeFirst); return NotFound;
        }
    }
    // Read ahead more as a scan goes on; a single step reads little.
    const int limit = counterKnown ? (continuing ? std::min(ahead.size * 4, MaxReadAhead) : 8) : 1;
    std::int16_t status = a.fetch(via, index, q, pos.key, pos.seq, limit, ahead.entries);
    ahead.next = 0;
    ahead.size = limit;
    ahead.token = token;
    ahead.direction = direction;
    if (status == Ok && !movesForward(pos, ahead.entries, direction))
        status = IoError;
    if (status != Ok) {
        st.setPosition(pos.kind, pos.key, pos.seq);
        return status;
    }
    if (ahead.entries.refs.empty()) {
        st.setPosition(direction > 0 ? Position::AfterLast : Position::BeforeFirst);
        return NotFound;
    }
    const EntryRef& e = ahead.entries.refs[ahead.next++];
    const std::int16_t decoded = decodeEntry(ahead.entries, e, indexKey, primaryKey, record);
    if (!counterKnown)
        st.dropAhead();
    return decoded;
}

QString archiveNameOfDataFile(const QString& dataFileName)
{
    if (dataFileName.endsWith(QLatin1String(".isd"), Qt::CaseInsensitive))
        return dataFileName.left(dataFileName.size() - 4);
    return dataFileName;
}

// SQLite's quick check of a whole records file: Ok when sound.
std::int16_t quickCheck(sqlite3* db)
{
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &s, nullptr);
    bool sound = false;
    if (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW)
        sound = columnBytes(s, 0) == "ok";
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && rc != SQLITE_OK)
        return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB ? IoError : statusOfSqlite(rc, db);
    return sound ? Ok : IoError;
}

// A sound file: the secondary keys recomputed from the records where they differ, then every
// index built anew from the records table.
std::int16_t reindexInPlace(sqlite3* db, const FieldSpec& spec)
{
    const auto& members = spec.indexMembers();
    if (members.empty())
        return execute(db, "REINDEX");
    std::int16_t status = execute(db, "BEGIN IMMEDIATE");
    QByteArray cols, set;
    int at = 2;
    for (int m : members) {
        const QByteArray n = QByteArray::number(m);
        cols += ", k" + n;
        set += (set.isEmpty() ? "" : ", ") + ("k" + n) + " = ?" + QByteArray::number(at++);
    }
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    if (status == Ok && sqlite3_prepare_v2(db, "SELECT rowid, data" + cols + " FROM records", -1, &read, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "UPDATE records SET " + set + " WHERE rowid = ?1", -1, &write, nullptr) == SQLITE_OK) {
        DynamicRecord record(spec);
        std::vector<QByteArray> keys(members.size());
        int rc;
        // The row's bytes are looked at where SQLite holds them: two hundred thousand records are
        // not copied out one by one only to be compared.
        while (status == Ok && (rc = sqlite3_step(read)) == SQLITE_ROW) {
            const char* data = static_cast<const char*>(sqlite3_column_blob(read, 1));
            const int size = sqlite3_column_bytes(read, 1);
            if (!record_codec::decode(data ? data : "", size, record)) {
                status = IoError;
                break;
            }
            bool differs = false;
            for (std::size_t i = 0; i < members.size(); ++i) {
                keys[i] = record_codec::normalizeKey(record.text(members[i]), spec.member(members[i]).keyLength).toUtf8();
                const char* stored = reinterpret_cast<const char*>(sqlite3_column_text(read, int(i) + 2));
                const int length = sqlite3_column_bytes(read, int(i) + 2);
                differs = differs || keys[i].size() != length || (length > 0 && std::memcmp(keys[i].constData(), stored, length) != 0);
            }
            if (!differs)
                continue;
            sqlite3_bind_int64(write, 1, sqlite3_column_int64(read, 0));
            for (std::size_t i = 0; i < keys.size(); ++i)
                bindText(write, int(i) + 2, keys[i]);
            rc = sqlite3_step(write);
            sqlite3_reset(write);
            if (rc != SQLITE_DONE)
                status = statusOfSqlite(rc, db);
        }
        if (status == Ok && rc != SQLITE_DONE)
            status = statusOfSqlite(rc, db);
    } else if (status == Ok) {
        status = statusOfSqlite(sqlite3_errcode(db), db);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    if (status == Ok)
        status = execute(db, "REINDEX");
    execute(db, status == Ok ? "COMMIT" : "ROLLBACK");
    return status;
}

// Makes an empty records file at `path` (not yet an archive's name) for the definition; the
// secondary indexes only when `secondaryIndexes` is on, else the caller builds them once filled.
std::int16_t createRecordsFile(const QString& path, const FieldSpec& spec, int keyLength, sqlite3*& db, bool secondaryIndexes = true)
{
    own_files::removeFile(path);  // left by an earlier run that did not finish
    own_files::removeFile(path + QLatin1String("-journal"));
    std::int16_t status = sqlite_connection::open(path, db, true);
    if (status == Ok)
        status = execute(db, "BEGIN IMMEDIATE;" + tablesFor(spec) + (secondaryIndexes ? secondaryIndexesFor(spec) : QByteArray()) + "COMMIT;");
    if (status == Ok) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db, "INSERT INTO meta(name, value) VALUES('key', ?1), ('spec', ?2)", -1, &s, nullptr);
        if (rc == SQLITE_OK) {
            bindText(s, 1, QByteArray::number(keyLength));
            bindText(s, 2, spec.text().toUtf8());
            rc = sqlite3_step(s);
        }
        sqlite3_finalize(s);
        status = statusOfSqlite(rc, db);
    }
    return status;
}

// What a copy of a damaged records file kept.
struct Salvage {
    qint64 kept = 0;
    qint64 lost = 0;
    bool complete = true;  // every record the file held is accounted for in `kept` and `lost`
};

// Copies each record the damaged file `from` still yields into the fresh file `to`, keys
// recomputed from the record: first the records table in its own order; past a damaged page, each
// record that an index still names and that can be read on its own.
std::int16_t copyReadableRecords(sqlite3* from, sqlite3* to, const FieldSpec& spec, Salvage& salvage)
{
    const auto& members = spec.indexMembers();
    QByteArray cols = "pk, data", values = "?1, ?2", seqs;
    int at = 3;
    for (int m : members) {
        const QByteArray n = QByteArray::number(m);
        cols += ", k" + n + ", s" + n;
        values += ", ?" + QByteArray::number(at) + ", ?" + QByteArray::number(at + 1);
        at += 2;
        seqs += ", s" + n;
    }
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(to, "INSERT INTO records(" + cols + ") VALUES(" + values + ")", -1, &insert, nullptr) != SQLITE_OK)
        return statusOfSqlite(sqlite3_errcode(to), to);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> insertGuard(insert, sqlite3_finalize);
    DynamicRecord record(spec);
    std::vector<qint64> seen;
    std::int16_t status = Ok;
    // One row read as pk, data and the sequences of the secondary keys.
    const auto copyRow = [&](sqlite3_stmt* row, int first) {
        const QByteArray data = columnBytes(row, first + 1);
        if (!record_codec::decode(data.constData(), int(data.size()), record)) {
            ++salvage.lost;
            return;
        }
        bindText(insert, 1, columnBytes(row, first));
        sqlite3_bind_blob(insert, 2, data.constData(), int(data.size()), SQLITE_TRANSIENT);
        for (std::size_t i = 0; i < members.size(); ++i) {
            bindText(insert, int(2 * i) + 3, record_codec::normalizeKey(record.text(members[i]), spec.member(members[i]).keyLength).toUtf8());
            sqlite3_bind_int64(insert, int(2 * i) + 4, sqlite3_column_int64(row, first + 2 + int(i)));
        }
        const int rc = sqlite3_step(insert);
        sqlite3_reset(insert);
        if (rc == SQLITE_DONE)
            ++salvage.kept;
        else if (rc == SQLITE_CONSTRAINT)
            ++salvage.lost;  // a second record under one key: the first is kept
        else
            status = statusOfSqlite(rc, to);
    };

    sqlite3_stmt* table = nullptr;
    int rc = sqlite3_prepare_v2(from, "SELECT rowid, " + ("pk, data" + seqs) + " FROM records NOT INDEXED ORDER BY rowid", -1, &table, nullptr);
    if (rc != SQLITE_OK)
        return IoError;
    while (status == Ok && (rc = sqlite3_step(table)) == SQLITE_ROW) {
        seen.push_back(sqlite3_column_int64(table, 0));
        copyRow(table, 1);
    }
    sqlite3_finalize(table);
    if (status != Ok || rc == SQLITE_DONE)
        return status;

    // The table could not be read to its end: the indexes name the records past the damage.
    std::sort(seen.begin(), seen.end());
    std::vector<qint64> named;
    salvage.complete = false;
    std::vector<QByteArray> indexes{"sqlite_autoindex_records_1"};
    for (int m : members)
        indexes.push_back("ix" + QByteArray::number(m));
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(from, "SELECT rowid FROM records INDEXED BY " + indexes[i], -1, &s, nullptr) != SQLITE_OK)
            continue;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            named.push_back(sqlite3_column_int64(s, 0));
        sqlite3_finalize(s);
        // Every record has an entry in the key index: read whole, it accounts for all of them.
        if (i == 0 && rc == SQLITE_DONE)
            salvage.complete = true;
    }
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    sqlite3_stmt* one = nullptr;
    if (sqlite3_prepare_v2(from, "SELECT " + ("pk, data" + seqs) + " FROM records WHERE rowid = ?1", -1, &one, nullptr) != SQLITE_OK)
        return status;
    for (qint64 rowid : named) {
        if (status != Ok)
            break;
        if (std::binary_search(seen.begin(), seen.end(), rowid))
            continue;
        sqlite3_bind_int64(one, 1, rowid);
        if (sqlite3_step(one) == SQLITE_ROW)
            copyRow(one, 0);
        else
            ++salvage.lost;
        sqlite3_reset(one);
    }
    sqlite3_finalize(one);
    return status;
}

// The first free name beside `dataPath` for keeping a damaged records file.
QString damagedFileName(const QString& dataPath)
{
    QString kept = dataPath + QStringLiteral(".danneggiato");
    for (int n = 2; own_files::leadsSomewhere(kept); ++n)
        kept = dataPath + QStringLiteral(".danneggiato%1").arg(n);
    return kept;
}

// Opens the records file of the archive `name` for a repair, even one too damaged for the engine's
// settings, and finds its definition: the one the file holds, else the definition file's. This map
// of the archive's members is written again into a definition file that was lost or cannot be read.
std::int16_t openForRepair(const QString& name, sqlite3*& db, archive_files::Definition& def)
{
    db = nullptr;
    const QString dataPath = archive_files::filePath(name, archive_files::DataExt);
    if (!own_files::leadsSomewhere(dataPath))
        return Missing;
    std::int16_t status = sqlite_connection::open(dataPath, db);
    if (status == IoError && sqlite_connection::openFile(dataPath, db, SQLITE_OPEN_READWRITE) == SQLITE_OK)
        status = Ok;
    if (status != Ok)
        return status;
    const auto stored = archive_files::readDefinition(name);
    status = readStoredDefinition(db, def);
    if ((status != Ok || def.keyLength <= 0) && stored) {
        def = *stored;
        status = Ok;
    }
    const auto spec = FieldSpec::parse(def.fieldSpec);
    if (status == Ok && (!spec || def.keyLength <= 0))
        status = IoError;
    if (status == Ok && !stored && !archive_files::writeDefinition(name, def))
        status = IoError;
    return status;
}

// Rebuilds the indexes of the archive `name`. A sound records file is reindexed in place; a damaged
// one is copied record by record into a fresh file, which is checked and renamed into place. The
// damaged file is kept beside it when records were lost. `report` says what was lost and where the
// damaged file is.
std::int16_t rebuildIndexes(const QString& name, QString& report)
{
    report.clear();
    const QString dataPath = archive_files::filePath(name, archive_files::DataExt);
    sqlite3* db = nullptr;
    archive_files::Definition def;
    std::int16_t status = openForRepair(name, db, def);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> dbGuard(db, sqlite3_close_v2);
    if (status != Ok)
        return status;
    auto spec = FieldSpec::parse(def.fieldSpec);

    // Only damage calls for a copy: a file another copy of the program holds is left alone.
    const std::int16_t check = quickCheck(db);
    if (check == Ok) {
        status = reindexInPlace(db, *spec);
        if (status == Ok)
            damage_check::forget(dataPath);
        if (status != IoError)
            return status;
    } else if (check != IoError) {
        return check;
    }

    const QString freshPath = dataPath + QStringLiteral(".%1.rebuild").arg(::getpid());
    sqlite3* fresh = nullptr;
    // The secondary indexes are built once the records are in, from sorted keys.
    status = createRecordsFile(freshPath, *spec, def.keyLength, fresh, false);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> freshGuard(fresh, sqlite3_close_v2);
    Salvage salvage;
    // A file cut short in the middle of a page would read the page's lost part as zeros: the
    // records are read from a copy of its whole pages instead.
    const QString wholePages = dataPath + QStringLiteral(".%1.read").arg(::getpid());
    const qint64 size = std::max<qint64>(held_looks::sizeOf(dataPath), 0);
    const int pageSize = [&] {
        QFile file;
        QByteArray header;
        if (own_files::openForReading(file, dataPath))
            header = file.read(18);
        const int n = header.size() == 18 ? (quint8(header[16]) << 8) | quint8(header[17]) : 0;
        return n == 1 ? 65536 : n;
    }();
    if (status == Ok && pageSize >= 512 && size % pageSize != 0) {
        dbGuard.reset();
        db = nullptr;
        if (!own_files::copyFile(dataPath, wholePages, size - size % pageSize)
            || sqlite_connection::openFile(wholePages, db, SQLITE_OPEN_READWRITE) != SQLITE_OK)
            status = IoError;
        dbGuard.reset(db);
    }
    // Lets the reads go past a file cut shorter than its header says, as far as the file goes.
    if (status == Ok)
        sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    if (status == Ok)
        status = execute(fresh, "BEGIN IMMEDIATE");
    if (status == Ok)
        status = copyReadableRecords(db, fresh, *spec, salvage);
    if (status == Ok)
        status = execute(fresh, secondaryIndexesFor(*spec) + "COMMIT");
    if (status == Ok)
        status = quickCheck(fresh);
    freshGuard.reset();
    dbGuard.reset();
    own_files::removeFile(wholePages);
    const bool lostAny = salvage.lost > 0 || !salvage.complete;
    QString kept;
    if (status == Ok) {
        kept = damagedFileName(dataPath);
        const QString journal = dataPath + QLatin1String("-journal");
        // The damaged file's journal leaves with it: it must never be played into the new file.
        if (!own_files::moveFile(dataPath, kept)
            || (own_files::present(journal) && !own_files::moveFile(journal, kept + QLatin1String("-journal"))))
            status = OfErrno(errno);
        else if (!own_files::moveFile(freshPath, dataPath))
            status = OfErrno(errno);
        if (status == Ok)
            status = syncFolderOf(dataPath);
    }
    if (status != Ok) {
        own_files::removeFile(freshPath);
        own_files::removeFile(freshPath + QLatin1String("-journal"));
        return status;
    }
    damage_check::forget(dataPath);
    if (!lostAny) {
        own_files::removeFile(kept);
        own_files::removeFile(kept + QLatin1String("-journal"));
        return Ok;
    }
    report = QStringLiteral("Record recuperati: %1; record persi: %2%3. Archivio danneggiato conservato in %4")
                 .arg(salvage.kept)
                 .arg(salvage.complete ? QString() : QStringLiteral("almeno "))
                 .arg(salvage.lost)
                 .arg(QDir::toNativeSeparators(kept));
    return IoError;
}

// A link at the records file's name is never the file: an open refuses to follow it, and so does
// every later look at whether a handle or a connection is still on the file at its name.
bool fileIdentity(const QString& path, dev_t& device, ino_t& inode)
{
    struct stat st = {};
    if (own_files::lookAtOwnPath(QFile::encodeName(path).constData(), &st, false) != 0)
        return false;
    device = st.st_dev;
    inode = st.st_ino;
    return true;
}

bool refusedAsReadOnly(int err)
{
    return err == EACCES || err == EPERM || err == EROFS;
}

// The archive's definition file, which must describe the records file's layout, and its lock file;
// either is made again when lost (where the folder allows it). At every open, also of a connection
// kept from an earlier handle.
std::int16_t attachArchiveFiles(const QString& name, Archive& a)
{
    const auto storedSpec = FieldSpec::parse(a.stored.fieldSpec);
    if (!storedSpec || a.stored.keyLength <= 0)
        return IoError;
    auto def = archive_files::readDefinition(name);
    if (!def && !own_files::leadsSomewhere(archive_files::filePath(name, archive_files::DefinitionExt))) {
        if (!archive_files::writeDefinition(name, a.stored) && !refusedAsReadOnly(errno))
            return OfErrno(errno);
        def = a.stored;
    }
    const auto spec = def ? FieldSpec::parse(def->fieldSpec) : std::nullopt;
    if (!spec || def->keyLength != a.stored.keyLength || !record_codec::sameLayout(*storedSpec, *spec))
        return IoError;
    a.spec = *spec;
    a.keyLength = def->keyLength;

    // Read-only data is read without record locks: there is nothing to protect. A link or a pipe
    // at the lock file's name is not the engine's lock file: one of its own takes its place.
    const QString lockPath = archive_files::filePath(name, archive_files::LockExt);
    if (!own_files::isPlainFile(lockPath)) {
        const int made = own_files::openForWriting(lockPath);
        if (made < 0 && !refusedAsReadOnly(errno))
            return OfErrno(errno);
        if (made >= 0)
            ::close(made);
    }
    if (own_files::leadsSomewhere(lockPath)) {
        a.lockId = record_locks::acquireFile(lockPath);
        if (a.lockId < 0)
            return OfErrno(errno);
    }
    a.indexes.assign(std::size_t(a.spec.memberCount() + 1), IndexState{});
    return Ok;
}

std::int16_t openArchive(const QString& name, Archive& a)
{
    const QString dataPath = archive_files::filePath(name, archive_files::DataExt);
    a.fileLayer = sqlite3_vfs_find(nullptr);
    std::int16_t status = sqlite_connection::open(dataPath, a.db);
    if (status == Ok)
        status = damage_check::atOpen(a.db);
    if (status == Ok)
        status = readStoredDefinition(a.db, a.stored);
    if (status == Ok)
        status = attachArchiveFiles(name, a);
    if (status != Ok)
        return status;
    a.dataPath = QString::fromUtf8(sqlite3_db_filename(a.db, "main"));
    if (!fileIdentity(a.dataPath, a.device, a.inode))
        return OfErrno(errno);
    a.own.use(a.db, "main", a.indexes.size());
    return Ok;
}

// A closed handle's archive keeps its connection, with the pages its cache holds and the
// statements it prepared, for the next open of the same records file in this process: a report
// that opens and closes its archives run after run then reads them as the handles kept open
// would. Nothing else is kept: the record locks go with the handle as before, and an open checks
// the archive's files again. A records file replaced since (restored, rebuilt, created anew) is
// another file, and a connection kept for a file that is about to change is closed first.
constexpr std::size_t KeptConnections = 16;

std::vector<std::unique_ptr<Archive>>& keptConnections()
{
    static std::vector<std::unique_ptr<Archive>> kept;
    return kept;
}

bool sameFileState(const struct stat& was, const struct stat& now)
{
    return was.st_dev == now.st_dev && was.st_ino == now.st_ino && was.st_size == now.st_size
        && was.st_mtim.tv_sec == now.st_mtim.tv_sec && was.st_mtim.tv_nsec == now.st_mtim.tv_nsec;
}

// A kept connection whose file was written, replaced, removed or moved since its handle closed
// serves no open: it goes, and with it the file it holds open.
void dropStaleConnections()
{
    std::erase_if(keptConnections(), [](const std::unique_ptr<Archive>& a) {
        struct stat now = {};
        return own_files::lookAtOwnPath(QFile::encodeName(a->dataPath).constData(), &now, false) != 0 || !sameFileState(a->closedAs, now);
    });
}

void keepConnection(std::unique_ptr<Archive> a)
{
    // A child of fork() shares nothing it inherited; a file replaced or moved away while the
    // handle was open is no longer the one its name leads to.
    if (a->opener != ::getpid() || own_files::lookAtOwnPath(QFile::encodeName(a->dataPath).constData(), &a->closedAs, false) != 0
        || a->closedAs.st_dev != a->device || a->closedAs.st_ino != a->inode)
        return;
    a->inUnit.clear();
    if (a->lockId > 0)
        record_locks::releaseFile(a->lockId);
    a->lockId = -1;
    a->indexes.clear();
    a->lastRead = HeldBytes();
    a->lastReadKey.clear();
    a->blob.clear();
    a->keys.clear();
    dropStaleConnections();
    auto& kept = keptConnections();
    kept.insert(kept.begin(), std::move(a));
    if (kept.size() > KeptConnections)
        kept.pop_back();
}

// The archive `name` opened again on a connection kept for its records file, if there is one and
// the file is as the handle left it: a file written since, by another copy or changed in place,
// is opened afresh and checked as any open checks it. The connection's own name for the file must
// still lead to it (a folder renamed since, such as a company made aside and put in place, leaves
// the connection unable to write).
std::unique_ptr<Archive> reopenKept(const QString& name)
{
    dropStaleConnections();
    auto& kept = keptConnections();
    struct stat now = {};
    if (kept.empty() || own_files::lookAtOwnPath(QFile::encodeName(archive_files::filePath(name, archive_files::DataExt)).constData(), &now, false) != 0)
        return nullptr;
    sqlite3_vfs* layer = sqlite3_vfs_find(nullptr);
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const std::unique_ptr<Archive>& a) {
        return sameFileState(a->closedAs, now) && a->opener == ::getpid() && a->fileLayer == layer;
    });
    if (found == kept.end())
        return nullptr;
    std::unique_ptr<Archive> a = std::move(*found);
    kept.erase(found);
    if (damage_check::atOpen(a->db) != Ok || attachArchiveFiles(name, *a) != Ok)
        return nullptr;  // opened afresh, which says why
    return a;
}

// Closes the connections kept for archive `name`, whose files are about to be replaced or removed.
void closeKeptConnections(const QString& name)
{
    const QString path = QFileInfo(archive_files::filePath(name, archive_files::DataExt)).absoluteFilePath();
    dev_t device = 0;
    ino_t inode = 0;
    const bool present = fileIdentity(path, device, inode);
    std::erase_if(keptConnections(), [&](const std::unique_ptr<Archive>& a) {
        return (present && a->device == device && a->inode == inode) || QFileInfo(a->dataPath).absoluteFilePath() == path;
    });
}

// Creating, erasing or rebuilding an archive whose records a unit of work wrote would undo the
// unit's writes behind its back. The units' connection lets go of any other archive first.
bool heldByUnit(const QString& name, bool replacing)
{
    const QString data = archive_files::filePath(name, archive_files::DataExt);
    return replacing ? !work_unit::release(data) : work_unit::holds(data);
}

} // namespace

std::int16_t VmxCreate(const QString& name, int keyLength, int, int, int, const QString& fieldSpec)
{
    const auto spec = FieldSpec::parse(fieldSpec);
    if (!spec || keyLength <= 0 || heldByUnit(name, true))
        return IoError;
    closeKeptConnections(name);
    damage_check::forget(archive_files::filePath(name, archive_files::DataExt));
    bool removedAny = false;
    std::int16_t status = removeArchiveFiles(name, removedAny);
    if (status != Ok)
        return status;

    const int lockFile = own_files::openForWriting(archive_files::filePath(name, archive_files::LockExt), O_TRUNC);
    if (lockFile < 0)
        return refused_writes::statusOfWrite(errno);
    ::close(lockFile);
    if (!archive_files::writeDefinition(name, {keyLength, spec->text()}))
        return refused_writes::statusOfWrite(errno);

    // The records file is made under a name of its own and renamed into place when complete, so
    // another copy of the program opening the archive meanwhile finds it missing, never half made.
    const QString dataPath = archive_files::filePath(name, archive_files::DataExt);
    const QString partPath = dataPath + QStringLiteral(".%1.part").arg(::getpid());
    sqlite3* db = nullptr;
    status = createRecordsFile(partPath, *spec, keyLength, db);
    if (db)
        sqlite3_close(db);
    if (status == Ok && !own_files::moveFile(partPath, dataPath))
        status = refused_writes::statusOfWrite(errno);
    if (status == Ok)
        status = syncFolderOf(dataPath);
    if (status != Ok) {
        own_files::removeFile(partPath);
        own_files::removeFile(partPath + QLatin1String("-journal"));
        removeArchiveFiles(name, removedAny);
    }
    return status;
}

std::int16_t VmxOpen(const QString& name, int, int, ArchiveHandle& handle)
{
    handle = 0;
    refused_writes::forget();
    // The records are the archive: without its data file it is missing. A lost definition or lock
    // file is made again, so that nobody takes the archive for missing and creates it anew.
    if (!archive_files::dataExists(name))
        return Missing;
    std::unique_ptr<Archive> a = reopenKept(name);
    std::int16_t status = Ok;
    if (!a) {
        a = std::make_unique<Archive>();
        status = openArchive(name, *a);
    }
    // Only a missing records file may read as missing: a caller would create the archive anew.
    if (status == Missing)
        return IoError;
    if (status != Ok)
        return status;

    auto& table = handles();
    std::size_t slot = 0;
    while (slot < table.size() && table[slot])
        ++slot;
    if (slot == table.size())
        table.push_back(nullptr);
    table[slot] = std::move(a);
    handle = ArchiveHandle(slot + 1);
    return Ok;
}

std::int16_t VmxClose(ArchiveHandle& handle)
{
    if (!archiveOf(handle))
        return IoError;
    keepConnection(std::move(handles()[std::size_t(handle - 1)]));
    handle = 0;
    return Ok;
}

namespace {

// Inside a unit of work, a call that fails dooms the unit: it can then only be rolled back. A
// missing record or a key that exists is an answer, not a failure.
std::int16_t noted(std::int16_t status)
{
    if (status != Ok && status != NotFound && status != KeyExists)
        work_unit::fail(status);
    return status;
}

// A write on a unit's connection that lost the unit's transaction (SQLite rolls it back itself
// on some errors) must not let later writes commit one by one.
std::int16_t afterWrite(Archive& a, const Statements& via, std::int16_t status)
{
    if (&via == &a.inUnit) {
        work_unit::noteWrite();
        if (sqlite3_get_autocommit(via.db))
            work_unit::fail(status != Ok && status != NotFound && status != KeyExists ? status : IoError);
    }
    return noted(status);
}

std::int16_t put(Archive& a, Statements& via, const QByteArray& pk, const Record& record, int mode)
{
    Statement& st = mode == WriteMode::Write ? via.upsert : mode == WriteMode::Insert ? via.insert : via.update;
    std::int16_t status = Ok;
    if (!st.stmt)
        status = via.prepare(st, mode == WriteMode::Replace ? updateSql(a.spec, via.table)
                                                            : insertSql(a.spec, via.table, mode == WriteMode::Write));
    if (status != Ok)
        return status;
    encodeWrite(a, record);
    // A rewrite tries the data alone first: SQLite rewrites an index entry whose column is set,
    // also to the value it has, so the full update would add an index page to every commit of a
    // balance or a counter. Only a rewrite that changes a key takes the second statement.
    if (mode == WriteMode::Replace && !a.spec.indexMembers().empty()) {
        Statement& same = via.sameKeysUpdate;
        if (!same.stmt && (status = via.prepare(same, sameKeysUpdateSql(a.spec, via.table))) != Ok)
            return status;
        ResetGuard guard{same.stmt};
        bindWrite(a, same.stmt, pk);
        const int rc = sqlite_connection::step(via.db, same.stmt);
        if (rc != SQLITE_DONE)
            return statusOfSqlite(rc, via.db);
        if (sqlite3_changes(via.db) == 1)
            return Ok;
    }
    ResetGuard guard{st.stmt};
    bindWrite(a, st.stmt, pk);
    const int rc = sqlite_connection::step(via.db, st.stmt);
    if (rc != SQLITE_DONE)
        return statusOfSqlite(rc, via.db);
    if (sqlite3_changes(via.db) == 0)
        return mode == WriteMode::Insert ? KeyExists : NotFound;
    return Ok;
}

// Reads the stored bytes of the record and writes them back with the chosen members replaced.
std::int16_t putMembers(Archive& a, Statements& via, const QByteArray& pk, const Record& record, std::span<const int> members)
{
    std::int16_t status = Ok;
    if (a.holdsLastRead(via, pk)) {
        const std::string_view stored = a.lastRead.view();
        if (!record_codec::patchMembers(stored.data(), int(stored.size()), record, members, a.blob))
            return IoError;
    } else {
        Entries found;
        if ((status = a.fetch(via, 0, QEqual, pk, 0, 1, found)) != Ok)
            return status;
        if (found.refs.empty())
            return NotFound;
        const EntryRef& e = found.refs.front();
        if (!record_codec::patchMembers(found.at(e.data), e.dataLen, record, members, a.blob))
            return IoError;
    }
    if (!via.dataUpdate.stmt && (status = via.prepare(via.dataUpdate, "UPDATE " + via.table + " SET data = ?2 WHERE pk = ?1")) != Ok)
        return status;
    ResetGuard guard{via.dataUpdate.stmt};
    bindText(via.dataUpdate.stmt, 1, pk);
    sqlite3_bind_blob(via.dataUpdate.stmt, 2, a.blob.constData(), int(a.blob.size()), SQLITE_STATIC);
    const int rc = sqlite_connection::step(via.db, via.dataUpdate.stmt);
    if (rc != SQLITE_DONE)
        return statusOfSqlite(rc, via.db);
    return sqlite3_changes(via.db) == 1 ? Ok : IoError;
}

std::int16_t remove(Statements& via, const QByteArray& pk)
{
    const std::int16_t status = via.prepare(via.remove, "DELETE FROM " + via.table + " WHERE pk = ?1");
    if (status != Ok)
        return status;
    ResetGuard guard{via.remove.stmt};
    bindText(via.remove.stmt, 1, pk);
    const int rc = sqlite_connection::step(via.db, via.remove.stmt);
    if (rc != SQLITE_DONE)
        return statusOfSqlite(rc, via.db);
    return sqlite3_changes(via.db) == 0 ? NotFound : Ok;
}

// The unit's writes are refused once it failed.
std::int16_t refusedInUnit()
{
    return work_unit::isOpen() ? work_unit::failure() : Ok;
}

// The statements a write goes through, once the checks every write makes first let it be made;
// null, with the status to return, otherwise.
Statements* routeForWrite(Archive& a, std::int16_t& status)
{
    status = damage_check::beforeWrite(a.dataPath);
    if (status != Ok) {
        status = noted(status);
        return nullptr;
    }
    status = refusedInUnit();
    if (status != Ok)
        return nullptr;
    return a.route(true, status);
}

} // namespace

std::int16_t VmxGet(ArchiveHandle handle, int index, int mode, const QString& key, QString& indexKey,
                    QString& primaryKey, Record& record)
{
    Archive* a = archiveOf(handle);
    if (!a || !a->validIndex(index) || checkRecord(*a, record) != Ok)
        return IoError;
    if (damage_check::isDamaged(a->dataPath))
        return noted(IoError);
    std::int16_t status = Ok;
    Statements& via = *a->route(false, status);
    IndexState& st = a->indexes[std::size_t(index)];
    switch (mode) {
    case ReadMode::Equal: {
        const QByteArray wanted = record_codec::normalizeKey(key, a->keyLengthOf(index)).toUtf8();
        Entries found;
        status = a->fetch(via, index, QEqual, wanted, 0, 1, found);
        if (status != Ok)
            return noted(status);
        if (found.refs.empty()) {
            st.setPosition(Position::AtGap, wanted);
            return NotFound;
        }
        const EntryRef& e = found.refs.front();
        if (QByteArray(found.at(e.key), e.keyLen) != wanted)
            return noted(IoError);  // a damaged index answered with another key
        st.setPosition(Position::AtEntry, QByteArray(found.at(e.key), e.keyLen), e.seq);
        status = decodeEntry(found, e, indexKey, primaryKey, record);
        if (status == Ok && index == 0 && &via == &a->inUnit)
            a->keepLastRead(wanted, found.at(e.data), e.dataLen);
        return noted(status);
    }
    case ReadMode::Next: return noted(step(*a, via, index, +1, indexKey, primaryKey, record));
    case ReadMode::Previous: return noted(step(*a, via, index, -1, indexKey, primaryKey, record));
    default: return IoError;
    }
}

std::int16_t VmxPut(ArchiveHandle handle, const QString& primaryKey, const Record& record, int mode)
{
    Archive* a = archiveOf(handle);
    if (!a || checkRecord(*a, record) != Ok)
        return IoError;
    if (mode != WriteMode::Write && mode != WriteMode::Insert && mode != WriteMode::Replace)
        return IoError;
    std::int16_t status = Ok;
    Statements* via = routeForWrite(*a, status);
    if (!via)
        return status;
    const QByteArray pk = record_codec::normalizeKey(primaryKey, a->keyLength).toUtf8();
    return afterWrite(*a, *via, put(*a, *via, pk, record, mode));
}

std::int16_t VmxPutMembers(ArchiveHandle handle, const QString& primaryKey, const Record& record, std::span<const int> members)
{
    Archive* a = archiveOf(handle);
    if (!a || checkRecord(*a, record) != Ok || !work_unit::isOpen())
        return IoError;
    int last = 0;
    for (int m : members) {
        if (m <= last || m > a->spec.memberCount() || a->spec.isIndex(m))
            return IoError;
        last = m;
    }
    std::int16_t status = Ok;
    Statements* via = routeForWrite(*a, status);
    if (!via)
        return status;
    const QByteArray pk = record_codec::normalizeKey(primaryKey, a->keyLength).toUtf8();
    return afterWrite(*a, *via, putMembers(*a, *via, pk, record, members));
}

std::int16_t VmxDelete(ArchiveHandle handle, const QString& primaryKey)
{
    Archive* a = archiveOf(handle);
    if (!a)
        return IoError;
    std::int16_t status = Ok;
    Statements* via = routeForWrite(*a, status);
    if (!via)
        return status;
    return afterWrite(*a, *via, remove(*via, record_codec::normalizeKey(primaryKey, a->keyLength).toUtf8()));
}

namespace {

// The open, undamaged archive of `handle` whose records may be locked; nothing with the status that
// says why not (ReadOnly: read-only data without a lock file, where nobody can change a record).
Archive* lockableArchive(ArchiveHandle handle, std::int16_t& status)
{
    Archive* a = archiveOf(handle);
    status = !a || damage_check::isDamaged(a->dataPath) ? IoError : a->lockId < 0 ? ReadOnly : Ok;
    return status == Ok ? a : nullptr;
}

} // namespace

std::int16_t VmxLock(ArchiveHandle handle, const QString& primaryKey)
{
    std::int16_t refused = Ok;
    Archive* a = lockableArchive(handle, refused);
    // A lock is taken to write: on read-only data the write is refused.
    if (!a)
        return refused == ReadOnly ? refused_writes::note(refused) : refused;
    const QString key = record_codec::normalizeKey(primaryKey, a->keyLength);
    const bool heldBefore = work_unit::isOpen() && record_locks::holds(a->lockId, key);
    const std::int16_t status = record_locks::lock(a->lockId, key);
    if (status == Ok) {
        if (work_unit::isOpen())
            work_unit::lockTaken(a->lockId, key, heldBefore);
        // What was read before the lock was granted may be stale: read it again.
        for (IndexState& st : a->indexes)
            st.dropAhead();
    }
    return status;
}

std::int16_t WaitForRecordLock(ArchiveHandle handle, const QString& primaryKey)
{
    std::int16_t status;
    int attempt = 0;
    do
        status = VmxLock(handle, primaryKey);
    while (status == Locked && work_unit::keepWaiting(attempt++));
    return status;
}

std::int16_t VmxLockedElsewhere(ArchiveHandle handle, const QString& primaryKey)
{
    std::int16_t refused = Ok;
    Archive* a = lockableArchive(handle, refused);
    if (!a)
        return refused == ReadOnly ? Ok : refused;  // nobody locks read-only data
    return record_locks::heldElsewhere(a->lockId, record_codec::normalizeKey(primaryKey, a->keyLength));
}

std::int16_t VmxUnlock(ArchiveHandle handle, const QString& primaryKey)
{
    Archive* a = archiveOf(handle);
    if (!a)
        return IoError;
    if (a->lockId < 0)
        return refused_writes::note(ReadOnly);
    const QString key = record_codec::normalizeKey(primaryKey, a->keyLength);
    if (work_unit::isOpen()) {
        work_unit::unlockAsked(a->lockId, key);
        return Ok;
    }
    return record_locks::unlock(a->lockId, key);
}

std::int16_t VmxFlush(ArchiveHandle handle)
{
    Archive* a = archiveOf(handle);
    if (!a || damage_check::isDamaged(a->dataPath))
        return IoError;
    if (work_unit::isOpen())
        return Ok;  // the unit's commit makes its writes durable
    return syncFolderOf(a->dataPath);
}

std::int16_t VmxBOF(ArchiveHandle handle, int index)
{
    Archive* a = archiveOf(handle);
    if (!a || !a->validIndex(index))
        return IoError;
    IndexState& st = a->indexes[std::size_t(index)];
    st.setPosition(Position::BeforeFirst);
    return Ok;
}

std::int16_t VmxScan(ArchiveHandle handle, int index, const QString& key, Record& record,
                     const std::function<bool(const QString& primaryKey)>& visit, std::span<const int> members,
                     const std::function<bool()>& admits)
{
    Archive* a = archiveOf(handle);
    if (!a || !a->validIndex(index) || checkRecord(*a, record) != Ok)
        return IoError;
    if (damage_check::isDamaged(a->dataPath))
        return noted(IoError);
    std::int16_t status = Ok;
    Statements& via = *a->route(false, status);
    IndexState& st = a->indexes[std::size_t(index)];
    st.setPosition(Position::BeforeFirst);
    sqlite3_stmt* s = a->query(via, index, QFromKey);
    if (!s)
        return noted(statusOfSqlite(sqlite3_errcode(via.db), via.db));
    ScanCache scanCache(via);  // given back after the statement's reset
    ResetGuard guard{s};
    const QByteArray from = record_codec::normalizeKey(key, a->keyLengthOf(index)).toUtf8();
    bindText(s, 1, from);
    HeldBytes lastKey;
    qint64 lastSeq = 0;
    bool readAny = false;
    bool visited = false;
    QString primaryKey;
    // With chosen members, the stored bytes of the last entry, decoded whole when the scan ends.
    HeldBytes lastData;
    const record_codec::MemberDecoder chosen(record, members);
    const auto wholeLast = [&] {
        return !visited || members.empty() || record_codec::decode(lastData.view().data(), int(lastData.view().size()), record);
    };
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const std::string_view entryKey(static_cast<const char*>(sqlite3_column_blob(s, 2)), std::size_t(sqlite3_column_bytes(s, 2)));
        const qint64 seq = sqlite3_column_int64(s, 3);
        // A damaged index that leads back would repeat entries: the scan stops there.
        if (readAny && compareEntries(entryKey, seq, lastKey.view(), lastSeq) <= 0)
            return noted(IoError);
        const auto* data = static_cast<const char*>(sqlite3_column_blob(s, 1));
        const int size = sqlite3_column_bytes(s, 1);
        bool admitted = true;
        if (members.empty() ? !record_codec::decode(data, size, record) : !chosen.decode(data, size, admits, admitted))
            return noted(IoError);
        lastKey.hold(entryKey.data(), entryKey.size());
        lastSeq = seq;
        readAny = true;
        scanCache.entryRead(sqlite3_column_int64(s, 4));
        if (!admitted)
            continue;
        if (!members.empty())
            lastData.hold(data, std::size_t(size));
        visited = true;
        record_codec::assignUtf8(primaryKey, static_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
        if (!visit(primaryKey)) {
            st.setPosition(Position::AtEntry, QByteArray(lastKey.view().data(), qsizetype(lastKey.view().size())), lastSeq);
            return wholeLast() ? Ok : noted(IoError);
        }
    }
    if (rc != SQLITE_DONE)
        return noted(statusOfSqlite(rc, via.db));
    st.setPosition(Position::AfterLast);
    return wholeLast() ? NotFound : noted(IoError);
}

std::int16_t VmxKill(const QString& name)
{
    if (heldByUnit(name, true))
        return IoError;
    closeKeptConnections(name);
    damage_check::forget(archive_files::filePath(name, archive_files::DataExt));
    bool removedAny = false;
    const std::int16_t status = removeArchiveFiles(name, removedAny);
    if (status != Ok)
        return status;
    return removedAny ? Ok : Missing;
}

std::int16_t VmxCopyRecords(const QString& name, const QString& toFile)
{
    if (!archive_files::dataExists(name))
        return Missing;
    sqlite3* from = nullptr;
    std::int16_t status = sqlite_connection::open(archive_files::filePath(name, archive_files::DataExt), from);
    if (status != Ok)
        return status;
    sqlite3* to = nullptr;
    int rc = sqlite_connection::openFile(toFile, to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    status = statusOfSqlite(rc, to);
    // The copy is a scratch file the caller syncs or throws away: no journal of its own.
    if (status == Ok)
        status = execute(to, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
    if (status == Ok) {
        // One step holds the records file's read lock from the first page to the last.
        sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
        if (!copy) {
            status = statusOfSqlite(sqlite3_errcode(to), to);
        } else {
            rc = sqlite3_backup_step(copy, -1);
            const int finished = sqlite3_backup_finish(copy);
            if (rc != SQLITE_DONE)
                status = statusOfSqlite(rc, rc == SQLITE_IOERR || rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB ? from : to);
            else if (finished != SQLITE_OK)
                status = statusOfSqlite(finished, to);
        }
    }
    sqlite3_close_v2(to);
    sqlite3_close_v2(from);
    return status;
}

namespace {

// True when the records file holds only the tables and indexes the engine makes for `spec`: a
// trigger, a view or a changed table would run or mislead at the next read or write.
bool onlyOwnSchema(sqlite3* db, const FieldSpec& spec)
{
    const auto objects = [](sqlite3* of, QSet<QByteArray>& into) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(of, "SELECT type, name, tbl_name, sql FROM sqlite_schema", -1, &s, nullptr);
        for (rc = rc == SQLITE_OK ? sqlite3_step(s) : rc; rc == SQLITE_ROW; rc = sqlite3_step(s))
            into.insert(columnBytes(s, 0) + '\n' + columnBytes(s, 1) + '\n' + columnBytes(s, 2) + '\n' + columnBytes(s, 3));
        sqlite3_finalize(s);
        return rc == SQLITE_DONE;
    };
    sqlite3* own = nullptr;
    QSet<QByteArray> expected, found;
    const bool made = sqlite3_open_v2(":memory:", &own, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK
        && sqlite3_exec(own, (tablesFor(spec) + secondaryIndexesFor(spec)).constData(), nullptr, nullptr, nullptr) == SQLITE_OK
        && objects(own, expected);
    sqlite3_close_v2(own);
    if (!made || !objects(db, found) || !expected.contains(found))
        return false;
    // Both tables are there; a missing secondary index would only slow the reads down.
    return std::all_of(expected.cbegin(), expected.cend(), [&](const QByteArray& object) {
        return !object.startsWith("table\n") || found.contains(object);
    });
}

// True when every record of the file decodes as a read of the archive decodes it, against `spec`.
bool everyRecordDecodes(sqlite3* db, const FieldSpec& spec)
{
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT data FROM records", -1, &s, nullptr);
    bool whole = true;
    for (rc = rc == SQLITE_OK ? sqlite3_step(s) : rc; whole && rc == SQLITE_ROW; rc = sqlite3_step(s)) {
        const char* data = static_cast<const char*>(sqlite3_column_blob(s, 0));
        whole = record_codec::wholeRecord(data ? data : "", sqlite3_column_bytes(s, 0), spec);
    }
    sqlite3_finalize(s);
    return whole && rc == SQLITE_DONE;
}

} // namespace

std::int16_t VmxCheckArchive(const QString& name, const archive_files::Definition* as)
{
    if (!archive_files::dataExists(name))
        return Missing;
    const auto def = archive_files::readDefinition(name);
    const auto spec = def ? FieldSpec::parse(def->fieldSpec) : std::nullopt;
    if (!spec || def->keyLength <= 0)
        return IoError;
    if (as) {
        const auto expected = FieldSpec::parse(as->fieldSpec);
        if (!expected || as->keyLength != def->keyLength || !record_codec::sameDeclaration(*spec, *expected))
            return IoError;
    }
    sqlite3* db = nullptr;
    std::int16_t status = sqlite_connection::open(archive_files::filePath(name, archive_files::DataExt), db);
    archive_files::Definition stored;
    if (status == Ok)
        status = damage_check::checkNow(db);
    if (status == Ok && !onlyOwnSchema(db, *spec))
        status = IoError;
    if (status == Ok)
        status = readStoredDefinition(db, stored);
    if (status == Ok && !everyRecordDecodes(db, *spec))
        status = IoError;
    sqlite3_close_v2(db);
    if (status != Ok)
        return IoError;
    const auto storedSpec = FieldSpec::parse(stored.fieldSpec);
    if (!storedSpec || stored.keyLength != def->keyLength || !record_codec::sameLayout(*storedSpec, *spec))
        return IoError;
    return Ok;
}

void VmxCloseKeptConnections()
{
    keptConnections().clear();
}

std::int16_t VmxLetGoOfFiles(const QString& name)
{
    if (heldByUnit(name, true))
        return IoError;
    closeKeptConnections(name);
    const QString data = archive_files::filePath(name, archive_files::DataExt);
    if (own_files::leadsSomewhere(data)) {
        // The first read of a connection rolls back a journal a dead copy left.
        sqlite3* db = nullptr;
        std::int16_t status = sqlite_connection::open(data, db);
        if (status == Ok)
            status = execute(db, "PRAGMA schema_version");
        sqlite3_close_v2(db);
        // A records file that cannot be read is being replaced: its journal must not outlive it.
        if (status != Ok)
            own_files::removeFile(data + QStringLiteral("-journal"));
    }
    damage_check::forget(data);
    return Ok;
}

std::int16_t VTMakeMap(const QString& dataFileName, int, int& result)
{
    result = 0;
    const QString name = archiveNameOfDataFile(dataFileName);
    if (heldByUnit(name, false))
        return IoError;
    closeKeptConnections(name);
    // The map is the archive's definition file, written again when lost; the indexes themselves
    // are VTRebuild's work.
    sqlite3* db = nullptr;
    archive_files::Definition def;
    const std::int16_t status = openForRepair(name, db, def);
    sqlite3_close_v2(db);
    return status;
}

std::int16_t VTRebuild(const QString& dataFileName, QString& text, int, int& result1, int& result2)
{
    result1 = result2 = 0;
    const QString name = archiveNameOfDataFile(dataFileName);
    QString report;
    closeKeptConnections(name);
    const std::int16_t status = heldByUnit(name, false) ? IoError : rebuildIndexes(name, report);
    text = status == Ok ? QStringLiteral("-EOF-,") : report;
    return status;
}

std::int16_t VmxReplaceRecords(const QString& from, const QString& to)
{
    if (heldByUnit(from, true) || heldByUnit(to, true))
        return IoError;
    closeKeptConnections(from);
    closeKeptConnections(to);
    damage_check::forget(archive_files::filePath(from, archive_files::DataExt));
    damage_check::forget(archive_files::filePath(to, archive_files::DataExt));
    return archive_files::replaceRecords(from, to);
}

bool VmxStillOpenOn(ArchiveHandle handle, const QString& name)
{
    const Archive* a = archiveOf(handle);
    dev_t device = 0;
    ino_t inode = 0;
    return a && a->opener == ::getpid() && fileIdentity(archive_files::filePath(name, archive_files::DataExt), device, inode)
        && device == a->device && inode == a->inode;
}

const FieldSpec* ArchiveFieldSpec(ArchiveHandle handle)
{
    Archive* a = archiveOf(handle);
    return a ? &a->spec : nullptr;
}

int ArchiveKeyLength(ArchiveHandle handle)
{
    Archive* a = archiveOf(handle);
    return a ? a->keyLength : 0;
}

void SetDeferredDamageChecks(std::function<void()> schedule, qint64 fromBytes)
{
    damage_check::setDeferral(std::move(schedule), fromBytes);
}

void VmxRunDeferredChecks()
{
    damage_check::runDeferred();
}

std::int16_t VmxBeginWork()
{
    return work_unit::begin();
}

namespace {

std::int16_t endWork(bool commit)
{
    if (!work_unit::isOpen())
        return IoError;
    const std::int16_t status = work_unit::finish(commit);
    work_unit::end(commit && status == Ok);
    return status;
}

} // namespace

std::int16_t VmxCommitWork()
{
    return endWork(true);
}

std::int16_t VmxRollbackWork()
{
    return endWork(false);
}

bool VmxInWork()
{
    return work_unit::isOpen();
}

void SetWorkWaitLimit(int milliseconds)
{
    work_unit::setWaitLimitMs(milliseconds);
}

void SetOtherCopiesPatience(int milliseconds)
{
    work_unit::setPatienceMs(milliseconds);
}
