#pragma once

#include "core/records/JournalRecords.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <sqlite3.h>

// The journal as a plain table `name`: the primary key "pk" and one column "mN" per member of the
// journal line (amounts REAL, member 15 INTEGER, the others TEXT), with an index on each of
// `indexedMembers` followed by the key, for the benchmarks that measure the engine against raw SQLite.
inline void CreateRawJournalTable(sqlite3* db, std::initializer_list<int> indexedMembers, const QByteArray& name = "mc")
{
    QByteArray sql = "CREATE TABLE " + name + "(pk TEXT PRIMARY KEY, m1 TEXT, m2 TEXT, m3 TEXT, m4 TEXT, m5 TEXT, m6 REAL, m7 REAL,"
                     " m8 TEXT, m9 TEXT, m10 TEXT, m11 TEXT, m12 TEXT, m13 TEXT, m14 TEXT, m15 INTEGER, m16 TEXT);";
    for (int member : indexedMembers) {
        const QByteArray n = QByteArray::number(member);
        sql += "CREATE INDEX " + name + "_ix" + n + " ON " + name + "(m" + n + ", pk);";
    }
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
}

// The journal's indexes, as the archive has them: registration date, entry number, open-item
// reference, account card and journal book.
inline constexpr std::initializer_list<int> JournalIndexes = {1, 8, 10, 11, 12};

inline void CreateRawJournalTable(sqlite3* db, int indexedMember)
{
    CreateRawJournalTable(db, {indexedMember});
}

// Inserts the lines `lineOf(0)` to `lineOf(count - 1)` under the keys "00000001" on, inside the
// caller's transaction.
template <class LineOf>
void InsertRawJournalLines(sqlite3* db, int count, LineOf lineOf)
{
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO mc VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,'',0,'')", -1, &insert, nullptr);
    for (int i = 0; i < count; ++i) {
        const JournalLineRecord l = lineOf(i);
        const QByteArray texts[] = {QStringLiteral("%1").arg(i + 1, 8, 10, QChar(u'0')).toUtf8(), l.RegistrationDate.toUtf8(),
                                    l.DocumentNumber.toUtf8(), l.DocumentDate.toUtf8(), l.VatProtocol.toUtf8(), l.AccountCode.toUtf8()};
        for (int t = 0; t < 6; ++t)
            sqlite3_bind_text(insert, t + 1, texts[t].constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 7, l.Debit);
        sqlite3_bind_double(insert, 8, l.Credit);
        const QByteArray more[] = {l.EntryNumber.toUtf8(), l.Description.toUtf8(), l.OpenItemReference.toUtf8(),
                                   l.AccountCardKey.toUtf8(), l.JournalBookKey.toUtf8(), l.EntryKind.toUtf8()};
        for (int t = 0; t < 6; ++t)
            sqlite3_bind_text(insert, t + 9, more[t].constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}
