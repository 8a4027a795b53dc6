#pragma once

#include "core/isam/FieldSpec.h"
#include "RawBalancePostings.h"
#include "RecordLockByte.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <sqlite3.h>

#include <fcntl.h>
#include <initializer_list>
#include <memory>
#include <unistd.h>

// A prepared statement, finalized with its owner.
struct RawStatement {
    sqlite3_stmt* s = nullptr;
    RawStatement() = default;
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;
    ~RawStatement() { sqlite3_finalize(s); }
};

// The raw SQLite side of a posting benchmark: the files `base` + "pr.db" (main) and `base` + name
// + ".db" for each of `files`, attached to one connection so that one commit covers them all,
// each with the rollback journal and `synchronous`; the named `counters` at 0 in main.counters;
// record locks on the bytes of the lock file `base` + ".lock"; balances posted as the engine does
// (ready once the derived side has made "pc.accounts" and called prepareBalancePostings()).
class RawPostingFiles {
public:
    RawPostingFiles(const QString& base, std::initializer_list<const char*> files, const char* synchronous,
                    std::initializer_list<const char*> counters)
    {
        sqlite3_open_v2((base + QStringLiteral("pr.db")).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        exec("PRAGMA journal_mode=DELETE");
        for (const char* file : files)
            exec("ATTACH '" + (base + QLatin1String(file) + QStringLiteral(".db")).toUtf8() + "' AS " + file);
        exec(QByteArray("PRAGMA main.synchronous=") + synchronous + "; PRAGMA main.journal_mode=DELETE");
        for (const char* schema : files)
            exec(QByteArray("PRAGMA ") + schema + ".synchronous=" + synchronous + "; PRAGMA " + schema + ".journal_mode=DELETE");
        exec("CREATE TABLE main.counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL, text TEXT NOT NULL DEFAULT '')");
        QByteArray values;
        for (const char* counter : counters)
            values += QByteArray(values.isEmpty() ? "" : ", ") + "('" + counter + "', 0)";
        exec("INSERT INTO main.counters(name, value) VALUES" + values);
        prepare(m_readCounter, "SELECT value FROM main.counters WHERE name = ?1");
        prepare(m_writeCounter, "UPDATE main.counters SET value = ?2 WHERE name = ?1");
        lockFd = ::open((base + QStringLiteral(".lock")).toUtf8().constData(), O_RDWR | O_CREAT, 0644);
    }
    ~RawPostingFiles()
    {
        // The derived side's statements are finalized by now.
        m_balances.reset();
        for (RawStatement* st : {&m_readCounter, &m_writeCounter}) {
            sqlite3_finalize(st->s);
            st->s = nullptr;
        }
        sqlite3_close(db);
        ::close(lockFd);
    }
    RawPostingFiles(const RawPostingFiles&) = delete;
    RawPostingFiles& operator=(const RawPostingFiles&) = delete;

protected:
    void prepareBalancePostings() { m_balances = std::make_unique<RawBalancePostings>(db, lockFd); }
    RawBalancePostings& balances() { return *m_balances; }

    // A table of one column per member of `spec`, with an index on each indexed member.
    void table(const char* name, const char* spec)
    {
        const FieldSpec fields = *FieldSpec::parse(QLatin1String(spec));
        QByteArray sql = QByteArray("CREATE TABLE ") + name + "(pk TEXT PRIMARY KEY";
        for (int m = 1; m <= fields.memberCount(); ++m) {
            const bool number = !fields.member(m).isArray && fields.member(m).type != FieldType::Text;
            sql += ", m" + QByteArray::number(m) + (number ? " REAL NOT NULL DEFAULT 0" : " TEXT NOT NULL DEFAULT ''");
        }
        exec(sql + ")");
        const QList<QByteArray> parts = QByteArray(name).split('.');
        const QByteArray &schema = parts[0], &bare = parts[1];
        for (int m : fields.indexMembers())
            exec("CREATE INDEX " + schema + ".ix" + QByteArray::number(m) + " ON " + bare + "(m" + QByteArray::number(m) + ")");
    }

    bool exec(const QByteArray& sql) { return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    void prepare(RawStatement& st, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr); }

    static void text(sqlite3_stmt* s, int at, const QByteArray& value)
    {
        sqlite3_bind_text(s, at, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }

    // Binds the values and runs the statement to its end.
    template <class Bind> bool run(RawStatement& st, Bind bind)
    {
        bind(st.s);
        const int rc = sqlite3_step(st.s);
        sqlite3_reset(st.s);
        sqlite3_clear_bindings(st.s);
        return rc == SQLITE_DONE;
    }

    // The counter's value; -1 when it cannot be read.
    int peek(const char* counter)
    {
        sqlite3_bind_text(m_readCounter.s, 1, counter, -1, SQLITE_STATIC);
        const int value = sqlite3_step(m_readCounter.s) == SQLITE_ROW ? sqlite3_column_int(m_readCounter.s, 0) : -1;
        sqlite3_reset(m_readCounter.s);
        return value;
    }

    // Moves the counter on by one: its new value, 0 when it cannot be read or written.
    int next(const char* counter)
    {
        const int value = peek(counter) + 1;
        if (value <= 0)
            return 0;
        sqlite3_bind_text(m_writeCounter.s, 1, counter, -1, SQLITE_STATIC);
        sqlite3_bind_int(m_writeCounter.s, 2, value);
        const bool written = sqlite3_step(m_writeCounter.s) == SQLITE_DONE;
        sqlite3_reset(m_writeCounter.s);
        return written ? value : 0;
    }

    void lock(int at, short type) { LockRecordByte(lockFd, at, type); }

    sqlite3* db = nullptr;
    int lockFd = -1;

private:
    RawStatement m_readCounter, m_writeCounter;
    std::unique_ptr<RawBalancePostings> m_balances;
};
