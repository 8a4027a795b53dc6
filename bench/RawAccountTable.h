#pragma once

#include "core/records/AccountRecord.h"
#include "core/isam/FieldSpec.h"

#include <QByteArray>
#include <QFile>
#include <QLatin1String>
#include <QString>
#include <sqlite3.h>

// Opens (creating it when missing) the raw SQLite database at `path` that benchmarks measure the
// archive engine against, with the engine's journal and durability; true when it was new.
inline bool OpenRawDatabase(const QString& path, sqlite3*& db)
{
    const bool create = !QFile::exists(path);
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    return create;
}

// An archive as a plain table named `table`: the primary key "pk", one column "mN" per member of
// the record that `spec` describes (numbers as REAL, texts and arrays as TEXT) and an index on each
// indexed member.
inline void CreateRawTable(sqlite3* db, const char* table, const char* recordSpec)
{
    const FieldSpec spec = *FieldSpec::parse(QLatin1String(recordSpec));
    QByteArray sql = QByteArray("CREATE TABLE ") + table + "(pk TEXT NOT NULL UNIQUE";
    for (int m = 1; m <= spec.memberCount(); ++m) {
        const bool number = !spec.member(m).isArray && spec.member(m).type != FieldType::Text;
        sql += ", m" + QByteArray::number(m) + (number ? " REAL NOT NULL DEFAULT 0" : " TEXT NOT NULL DEFAULT ''");
    }
    sql += ");";
    for (int m : spec.indexMembers())
        sql += "CREATE INDEX " + QByteArray(table) + "_ix" + QByteArray::number(m) + " ON " + table + "(m" + QByteArray::number(m) + ");";
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
}

// The chart of accounts as a plain table "accounts".
inline void CreateRawAccountTable(sqlite3* db)
{
    CreateRawTable(db, "accounts", AccountRecord::Spec);
}
