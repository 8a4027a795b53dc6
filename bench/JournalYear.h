#pragma once

#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "RawJournalTable.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <sqlite3.h>

#include <cstdio>

// The year of journal lines the report benchmarks share: a chart of blocks of 50 accounts (a
// mastro, a conto, 48 sottoconti), half of them of each nature, the sottoconti of some blocks
// customers when asked, and four lines an entry spread over the days of 2011, on the sottoconti;
// a chart of a hundredth as many accounts as the journal has lines; when asked, one line in so many
// goes to the first sottoconto instead, a busy account beside the others. Written through the archive
// layer of company "AB", and the same rows into one raw SQLite file beside them ("raw.db": tables
// accounts and mc, one column per member), for the other side of each benchmark.
namespace journal_year {

// The folder pattern of a benchmark's books: in memory (/dev/shm) when it can be, else in the
// working folder.
inline QString BenchFolderPattern(const QString& name)
{
    return (QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/") : QDir::currentPath() + u'/') + name
        + QStringLiteral("-XXXXXX");
}

// A text column of a raw row.
inline QString text(sqlite3_stmt* s, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)), sqlite3_column_bytes(s, column));
}

// Members 1 to 4, 6 and 7 of a line from a raw row whose columns from `first` on are m1 to m7:
// registration date, document number and date, protocol, debit and credit.
inline void readLineHead(sqlite3_stmt* s, int first, JournalLineRecord& line)
{
    line.RegistrationDate = text(s, first);
    line.DocumentNumber = text(s, first + 1);
    line.DocumentDate = text(s, first + 2);
    line.VatProtocol = text(s, first + 3);
    line.Debit = sqlite3_column_double(s, first + 5);
    line.Credit = sqlite3_column_double(s, first + 6);
}

inline QString code(int i)
{
    return QStringLiteral("%1").arg(100 + i, 5, 10, QChar(u'0'));
}

struct Chart {
    Chart(int accounts, int customerEvery, int busyEvery) : accounts(accounts), customerEvery(customerEvery), busyEvery(busyEvery) {}
    int accounts;
    int customerEvery;  // the sottoconti of every so many blocks are customers; 0: none
    int busyEvery;      // one line in so many is the busy account's; 0: none

    // The busy account: the first sottoconto.
    QString busyAccount() const { return sottoconto(0); }

    bool customerBlock(int block) const { return customerEvery > 0 && block % customerEvery == customerEvery - 1; }

    int sottoconti() const { return accounts / 50 * 48; }
    // The code of sottoconto `n` (from 0).
    QString sottoconto(int n) const { return code(n / 48 * 50 + 2 + n % 48); }

    // Every account in code order.
    template <class Visit> void forEach(Visit visit) const
    {
        AccountRecord a;
        for (int i = 0; i < accounts / 50 * 50; ++i) {
            const int block = i / 50, inBlock = i % 50;
            const QString mastro = code(block * 50), conto = code(block * 50 + 1), own = code(i);
            a.clear();
            a.Level = inBlock == 0 ? QStringLiteral("m") : inBlock == 1 ? QStringLiteral("cc")
                : customerBlock(block) ? QStringLiteral("c")
                                       : QStringLiteral("s");
            a.Name = QStringLiteral("Conto %1 %2").arg(a.Level, own);
            a.MastroCode = mastro;
            a.ContoCode = inBlock == 0 ? QString() : conto;
            a.Nature = block % 2 ? QStringLiteral("e") : QStringLiteral("p");
            a.OpeningBalance = (i % 997) * 13.25;
            a.ProgressiveDebit = (i % 89) * 1000.5;
            a.ProgressiveCredit = (i % 61) * 751.25;
            a.ClosingBalance = a.OpeningBalance + a.ProgressiveDebit - a.ProgressiveCredit;
            a.SortKey = inBlock == 0 ? mastro + QStringLiteral("0000000000") : inBlock == 1 ? mastro + conto + QStringLiteral("00000") : mastro + conto + own;
            a.TypeTaggedName = a.Level.left(1) + a.Name;
            a.GroupTaggedName = (a.Level == QLatin1String("c") ? QStringLiteral("cf") : QStringLiteral("ss")) + a.Name;
            visit(own, a);
        }
    }
};

// Line i (from 0) of a journal of `lines`.
inline JournalLineRecord lineOf(int i, int lines, const Chart& chart)
{
    JournalLineRecord line;
    const int entry = i / 4;
    const QDate date = QDate(2011, 1, 1).addDays(entry * 365 / (lines / 4));
    line.RegistrationDate = date.toString(QStringLiteral("yyyyMMdd"));
    line.DocumentNumber = QStringLiteral("%1").arg(entry % 100000, 6, 10, QChar(u'0'));
    line.DocumentDate = line.RegistrationDate;
    line.VatProtocol = entry % 3 ? QStringLiteral("%1").arg(entry % 5000, 5, 10, QChar(u'0')) : QString();
    line.AccountCode = chart.busyEvery > 0 && i % chart.busyEvery == chart.busyEvery - 1 ? chart.busyAccount()
                                                                                         : chart.sottoconto((entry * 7 + i % 4) % chart.sottoconti());
    (i % 2 == 0 ? line.Debit : line.Credit) = 100 + i % 997 + (i % 100) / 100.0;
    line.EntryNumber = QString::number(entry * 4 + 1);
    line.Description = QStringLiteral("Movimento numero %1").arg(entry);
    line.OpenItemReference = line.AccountCode + line.DocumentDate + line.DocumentNumber;
    line.AccountCardKey = line.AccountCode + line.RegistrationDate;
    line.JournalBookKey = line.RegistrationDate + line.DocumentNumber;
    static const char* const Kinds[] = {"mg", "fv", "fa", "if", "pf", "co"};
    line.EntryKind = QLatin1String(Kinds[entry % 6]);
    return line;
}

inline QString key(int i)
{
    return QStringLiteral("%1").arg(i + 1, 8, 10, QChar(u'0'));
}

// One size of the fixture: the engine's archives and the raw file in a folder of their own, made
// under `folder`.
struct Books {
    int lines;
    Chart chart;
    QString path;
    sqlite3* db = nullptr;

    Books(int lines, const QString& folder, int customerEvery = 0, int busyEvery = 0)
        : lines(lines), chart(lines / 100, customerEvery, busyEvery), path(folder + QStringLiteral("/%1/").arg(lines))
    {
        QDir().mkpath(path);
        setRunValues();
        const QString accounts = ArchiveFullName(ArchiveDefs::AccountArchive);
        const QString journal = ArchiveFullName(ArchiveDefs::JournalArchive);
        CreateArchive(accounts, ArchiveDefs::AccountArchive);
        CreateArchive(journal, ArchiveDefs::JournalArchive);
        ArchiveHandle chartHandle = 0, journalHandle = 0;
        VmxOpen(accounts, 0, 3, chartHandle);
        VmxOpen(journal, 0, 3, journalHandle);
        VmxBeginWork();
        chart.forEach([&](const QString& own, const AccountRecord& a) { VmxPut(chartHandle, own, a, WriteMode::Insert); });
        for (int i = 0; i < lines; ++i)
            VmxPut(journalHandle, key(i), lineOf(i, lines, chart), WriteMode::Insert);
        if (VmxCommitWork() != 0)
            std::fprintf(stderr, "the engine's fixture of %d lines was not written\n", lines);
        VmxClose(journalHandle);
        VmxClose(chartHandle);
        writeRaw();
    }
    ~Books() { sqlite3_close(db); }

    void setRunValues() const
    {
        DataPath = path;
        CompanyCode = QStringLiteral("AB");
        CurrentYear = QStringLiteral("2011");
        YearDateMask = QStringLiteral("__/__/2011");
        CompanyArchive.Read.Name = QStringLiteral("Azienda di prova");
    }
    // The engine's run values for these books, their chart open.
    void use() const
    {
        static const Books* inUse = nullptr;
        if (inUse == this)
            return;
        if (AccountArchive.Handle != 0)
            VmxClose(AccountArchive.Handle);
        setRunValues();
        VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle);
        inUse = this;
    }

    void writeRaw()
    {
        sqlite3_open((path + QStringLiteral("raw.db")).toUtf8().constData(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                     "CREATE TABLE accounts(pk TEXT PRIMARY KEY, name TEXT, mastro TEXT, level TEXT, nature TEXT,"
                     " opening REAL, debit REAL, credit REAL, balance REAL, sortkey TEXT);"
                     "CREATE INDEX ix_sortkey ON accounts(sortkey);",
                     nullptr, nullptr, nullptr);
        CreateRawJournalTable(db, 12);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO accounts VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)", -1, &insert, nullptr);
        chart.forEach([&](const QString& own, const AccountRecord& a) {
            int column = 0;
            for (const QString& text : {own, a.Name, a.MastroCode, a.Level, a.Nature})
                sqlite3_bind_text(insert, ++column, text.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            for (double amount : {a.OpeningBalance, a.ProgressiveDebit, a.ProgressiveCredit, a.ClosingBalance})
                sqlite3_bind_double(insert, ++column, amount);
            sqlite3_bind_text(insert, ++column, a.SortKey.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        });
        sqlite3_finalize(insert);
        InsertRawJournalLines(db, lines, [&](int i) { return lineOf(i, lines, chart); });
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
};

} // namespace journal_year
