#pragma once

#include "company/WholeCompanyCreation.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/isam/ArchiveDump.h"
#include "support/FaultyDisk.h"
#include "support/ProgramCopies.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"
#include "support/WorkerCompany.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <memory>

// Company "AB" made whole for 2011, as a new company is, and chosen: its chart, counters and year
// status open in their program-wide slots, as the company choice leaves them.
class YearEndFixture : public ::testing::Test {
protected:
    YearEndFixture()
    {
        EXPECT_TRUE(CreateCompanyArchives(QStringLiteral("AB"), QStringLiteral("2011")));
        choose(QStringLiteral("2011"));
    }
    ~YearEndFixture() override
    {
        closeChosen();
        for (const ArchiveDefinition* archive : {&ArchiveDefs::JournalArchive, &ArchiveDefs::CustomerRemittanceSchedule,
                                                 &ArchiveDefs::SupplierSchedule, &ArchiveDefs::FrequentAccountsArchive})
            CloseArchive(*archive);
        CompanyCode.clear();
        CurrentYear.clear();
    }

    // Chooses another year of the company, as the company-and-year choice does.
    static void choose(const QString& year)
    {
        closeChosen();
        for (const ArchiveDefinition* archive : {&ArchiveDefs::JournalArchive, &ArchiveDefs::CustomerRemittanceSchedule,
                                                 &ArchiveDefs::SupplierSchedule})
            CloseArchive(*archive);
        CompanyCode = QStringLiteral("AB");
        CurrentYear = year;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle), 0);
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle), 0);
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::YearStatusArchive), 0, 3, YearStatusArchive.Handle), 0);
    }

    static void closeChosen()
    {
        for (ArchiveHandle* handle : {&AccountArchive.Handle, &CounterArchive.Handle, &YearStatusArchive.Handle}) {
            if (*handle)
                VmxClose(*handle);
            *handle = 0;
        }
    }

    // An account of the chosen year's chart (mode 0).
    static void putAccount(const QString& code, const QString& name, const QString& level, const QString& nature,
                           const QString& mastro, const QString& conto, double opening = 0, double debit = 0,
                           double credit = 0)
    {
        AccountRecord account;
        account.Name = name;
        account.Level = level;
        account.Nature = nature;
        account.MastroCode = mastro;
        account.ContoCode = conto;
        account.OpeningBalance = opening;
        account.ProgressiveDebit = debit;
        account.ProgressiveCredit = credit;
        account.ClosingBalance = opening + debit - credit;
        account.TypeTaggedName = level + name;
        ASSERT_EQ(VmxPut(AccountArchive.Handle, code, account, WriteMode::Write), 0);
    }

    static AccountRecord account(const QString& code, const QString& year = CurrentYear)
    {
        AccountRecord found;
        ArchiveHandle chart = 0;
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive, CompanyCode, year), 0, 3, chart), 0);
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(chart, 0, ReadMode::Equal, code, indexKey, primaryKey, found), 0) << code.toStdString();
        VmxClose(chart);
        return found;
    }

    static void putCounter(const QString& name, int value, const QString& text = {})
    {
        CounterRecord counter;
        counter.Value = value;
        counter.Text = text;
        ASSERT_EQ(VmxPut(CounterArchive.Handle, name, counter, WriteMode::Write), 0);
    }

    // A counter of the year: its value, or -1 when it is missing.
    static int counter(const QString& name, const QString& year = CurrentYear, QString* text = nullptr)
    {
        CounterRecord found;
        ArchiveHandle counters = 0;
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive, CompanyCode, year), 0, 3, counters), 0);
        QString indexKey, primaryKey;
        const bool there = VmxGet(counters, 0, ReadMode::Equal, name, indexKey, primaryKey, found) == 0;
        VmxClose(counters);
        if (text)
            *text = found.Text;
        return there ? found.Value : -1;
    }

    static YearStatusRecord yearStatus(const QString& year = CurrentYear)
    {
        YearStatusRecord found;
        ArchiveHandle status = 0;
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::YearStatusArchive, CompanyCode, year), 0, 3, status), 0);
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(status, 0, ReadMode::Equal, QStringLiteral("1"), indexKey, primaryKey, found), 0);
        VmxClose(status);
        return found;
    }

    static void putYearStatus(const YearStatusRecord& status)
    {
        ASSERT_EQ(VmxPut(YearStatusArchive.Handle, QStringLiteral("1"), status, WriteMode::Write), 0);
    }

    // Writes a journal line of the chosen year under `key` (raising "mc" to it); nothing is posted.
    static void putLine(int key, const QString& date, const QString& account, double debit, double credit,
                        const QString& reference = {}, const QString& kind = QStringLiteral("mg"))
    {
        JournalLineRecord line;
        line.RegistrationDate = date;
        line.DocumentDate = date;
        line.DocumentNumber = QStringLiteral("000001");
        line.AccountCode = account;
        line.Debit = debit;
        line.Credit = credit;
        line.EntryNumber = QString::number(key);
        line.Description = QStringLiteral("Riga ") + QString::number(key);
        line.OpenItemReference = reference;
        line.AccountCardKey = account + date;
        line.JournalBookKey = date;
        line.EntryKind = kind;
        line.VatRegister = QStringLiteral("1");
        line.Origin = 1;
        line.Reserved16 = QStringLiteral("x");
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        ASSERT_EQ(VmxPut(journal, EightDigitKey(key), line, WriteMode::Write), 0);
        VmxClose(journal);
        CounterRecord mc;
        QString indexKey, primaryKey;
        VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, QStringLiteral("mc"), indexKey, primaryKey, mc);
        if (mc.Value < key)
            putCounter(QStringLiteral("mc"), key);
    }

    // Every record of an archive of the company and year, "key | member | ...", as the dump tool
    // prints it after the archive's definition line.
    static QStringList dump(const ArchiveDefinition& archive, const QString& year = CurrentYear)
    {
        QStringList lines;
        EXPECT_EQ(archive_dump::dump(ArchiveFullName(archive, CompanyCode, year), lines), 0);
        if (!lines.isEmpty())
            lines.removeFirst();
        return lines;
    }

    // The records of each of `archives` of the chosen year, one archive after the other.
    static QStringList dumps(std::initializer_list<const ArchiveDefinition*> archives)
    {
        QStringList all;
        for (const ArchiveDefinition* archive : archives)
            all << dump(*archive);
        return all;
    }
    // Removes every record of an archive of the chosen year.
    static void removeAll(const ArchiveDefinition& archive)
    {
        ArchiveHandle handle = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(archive), 0, 3, handle), 0);
        for (const QString& record : dump(archive))
            ASSERT_EQ(VmxDelete(handle, record.left(8)), 0);
        VmxClose(handle);
    }

    // A copy of the program killed at each of its writes in turn while it runs `runInCopy()` (true
    // when through) on the chosen company from what `undo()` leaves: what it leaves (`written()`)
    // is all as `before` or all as `done`; when as before, `runAgain()` here makes it as done. Both
    // ends are met before a copy gets through.
    template <class Written, class Undo, class RunInCopy, class RunAgain>
    static void CheckCopiesKilledAtEachWrite(const QStringList& before, const QStringList& done, Written written, Undo undo,
                                             RunInCopy runInCopy, RunAgain runAgain)
    {
        int untouched = 0, whole = 0;
        for (int step = 1; step < 400; ++step) {
            SCOPED_TRACE("killed at step " + std::to_string(step));
            undo();
            ASSERT_EQ(written(), before);
            const bool ended = CopyEndedWell(StartCopy([&] {
                FaultyDisk disk;
                disk.killAt(step);
                return OpenArchivesInSlots({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::YearStatusArchive})
                    && runInCopy();
            }));
            const QStringList after = written();
            EXPECT_TRUE(after == before || after == done) << after.join(u'\n').toStdString();
            (after == before ? untouched : whole) += 1;
            if (after == before)
                runAgain();
            EXPECT_EQ(written(), done);
            if (ended)
                break;
        }
        EXPECT_GT(untouched, 0);
        EXPECT_GT(whole, 0);
    }

    // Each write of a whole run failing in turn (the disk full): `run()` answers `failed` and what
    // it writes (`written()`) stays as before, until a run gets through (`through`); if none did,
    // while `notDone()`, a last run does; what is written is then as after the whole run.
    template <class Outcome, class Run, class Written, class Undo, class NotDone>
    static void CheckEachFailedWrite(Outcome through, Outcome failed, Run run, Written written, Undo undo, NotDone notDone)
    {
        const QStringList before = written();
        FaultyDisk disk;
        disk.countWrites();
        ASSERT_EQ(run(), through);
        const int writes = disk.writesCounted();
        const QStringList done = written();
        undo();
        ASSERT_EQ(written(), before);
        int failedRuns = 0;
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE(n);
            disk.failWrite(n, SQLITE_FULL);
            const Outcome outcome = run();
            disk.failWrite(0, SQLITE_FULL);
            if (outcome == through)
                break;
            ++failedRuns;
            EXPECT_EQ(outcome, failed);
            EXPECT_EQ(written(), before);
        }
        EXPECT_GT(failedRuns, 0);
        if (notDone()) {
            ASSERT_EQ(run(), through);
        }
        EXPECT_EQ(written(), done);
    }

    TempDataDir dir;
    ScriptedMessagePresenter boxes;
};
