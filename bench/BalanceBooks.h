#pragma once

#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"

#include <QFile>
#include <QString>
#include <sqlite3.h>

namespace balance_books {

// An account code: the number in five digits.
inline QString code(int number)
{
    return QStringLiteral("%1").arg(number, 5, 10, QChar(u'0'));
}

// Opens the raw side's database "raw.db" in `folder`, creating it when missing; true when new.
inline bool OpenRawBooks(const QString& folder, sqlite3*& db)
{
    const QString path = folder + QStringLiteral("/raw.db");
    const bool create = !QFile::exists(path);
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    return create;
}

} // namespace balance_books

// The books of the balance benchmarks: company "AB", year 2011, a chart of accounts and a year of
// journal lines in the folder `folder`. The first time, the chart and the journal are made and
// written in one unit of work: `putAccounts()` writes the accounts through AccountArchive, and the
// lines `lineOf(0)` to `lineOf(lines - 1)` go under the keys "00000001" on. Then the chart is left
// open in AccountArchive, and the journal's damage check of the first open in a run is paid here,
// not by the first run measured. True when the books were made now.
template <class PutAccounts, class LineOf>
bool OpenBalanceBooks(const QString& folder, int lines, PutAccounts putAccounts, LineOf lineOf)
{
    DataPath = folder + u'/';
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QStringLiteral("2011");
    const QString accounts = ArchiveFullName(ArchiveDefs::AccountArchive);
    const QString journal = ArchiveFullName(ArchiveDefs::JournalArchive);
    const bool make = !archive_files::exists(journal);
    if (make) {
        CreateArchive(accounts, ArchiveDefs::AccountArchive);
        CreateArchive(journal, ArchiveDefs::JournalArchive);
        ArchiveHandle written = 0;
        VmxOpen(accounts, 0, 3, AccountArchive.Handle);
        VmxOpen(journal, 0, 3, written);
        VmxBeginWork();
        putAccounts();
        for (int i = 0; i < lines; ++i)
            VmxPut(written, QStringLiteral("%1").arg(i + 1, 8, 10, QChar(u'0')), lineOf(i), WriteMode::Write);
        VmxCommitWork();
        VmxClose(written);
        VmxClose(AccountArchive.Handle);
    }
    VmxOpen(accounts, 0, 3, AccountArchive.Handle);
    ArchiveHandle checked = 0;
    VmxOpen(journal, 0, 3, checked);
    VmxClose(checked);
    return make;
}
