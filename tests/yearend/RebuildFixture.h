#pragma once

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/isam/ArchiveDump.h"
#include "core/money/Money.h"
#include "support/ChosenCompany.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"
#include "yearend/BalanceRebuild.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

using Progressives = std::pair<Money, Money>;  // debit, credit

// What the rebuild showed on its bar.
struct RecordedProgress : RebuildProgress {
    void setMaximum(double value) override { maximum = value; }
    void lineRead(int count) override { lines = count; }
    double maximum = -1;
    int lines = 0;
};

// Company "AB", year 2011: two mastri, a conto below each and the sottoconti 00101, 00102 and
// 00123 below the first, 00103 and 00104 below the second ("Conto 00101" ...); empty counters,
// journal and typed rows; the year status.
class RebuildFixture : public ::testing::Test {
public:
    struct Books {
        TempDataDir dir;
        ChosenCompany chosen{"AB", "2011",
                             {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                              ArchiveDefs::EntryRowArchive, ArchiveDefs::YearStatusArchive}};
        Books()
        {
            EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::YearStatusArchive), 0, 3, YearStatusArchive.Handle), 0);
            YearStatusArchive.Write.clear();
            EXPECT_EQ(VmxPut(YearStatusArchive.Handle, QStringLiteral("1"), YearStatusArchive.Write, WriteMode::Write), 0);
            putChart();
            EXPECT_TRUE(ChosenCompany::putCounter("mc", 0));
            EXPECT_TRUE(ChosenCompany::putCounter("dati", 0));
        }
        ~Books() { VmxClose(YearStatusArchive.Handle); }
    };

    static constexpr const char* Codes[] = {"00001", "00002", "00010", "00020", "00101", "00102", "00103", "00104", "00123"};

    // The chart with these opening balances and, on every account, the progressives `wrong`.
    static void putChart(const std::map<QString, double>& opening = {}, Progressives wrong = {})
    {
        const auto put = [&](const char* code, const char* level, const char* mastro, const char* conto) {
            const QString key = QLatin1String(code);
            const auto found = opening.find(key);
            ASSERT_TRUE(ChosenCompany::putAccount(key, QLatin1String(level), QLatin1String(mastro), QLatin1String(conto),
                                                  found == opening.end() ? 0 : found->second, wrong.first.toDouble(),
                                                  wrong.second.toDouble()));
        };
        put("00001", "m", "00001", "");
        put("00002", "m", "00002", "");
        put("00010", "cc", "00001", "00010");
        put("00020", "cc", "00002", "00020");
        for (const char* code : {"00101", "00102", "00123"})
            put(code, "s", "00001", "00010");
        for (const char* code : {"00103", "00104"})
            put(code, "s", "00002", "00020");
    }

    // Writes a journal line under `key` (and raises "mc" to it), as a posting or a year-end
    // procedure leaves it; nothing is posted to the balances.
    static void putLine(int key, const QString& date, const QString& account, double debit, double credit, int entry,
                        const QString& kind = QStringLiteral("mg"))
    {
        JournalLineRecord line;
        line.RegistrationDate = date;
        line.DocumentDate = date;
        line.AccountCode = account;
        line.Debit = debit;
        line.Credit = credit;
        line.EntryNumber = QString::number(entry);
        line.AccountCardKey = account + date;
        line.JournalBookKey = date;
        line.EntryKind = kind;
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        ASSERT_EQ(VmxPut(journal, EightDigitKey(key), line, WriteMode::Write), 0);
        VmxClose(journal);
        if (ChosenCompany::counterValue(QStringLiteral("mc")) < key) {
            ASSERT_TRUE(ChosenCompany::putCounter("mc", key));
        }
    }

    // The account's progressives, after checking that its closing balance is opening + debit - credit.
    static Progressives progressives(const QString& code)
    {
        AccountRecord account;
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, account), 0) << code.toStdString();
        EXPECT_EQ(account.ClosingBalance,
                  (Money::fromDouble(account.OpeningBalance) + Money::fromDouble(account.ProgressiveDebit)
                   - Money::fromDouble(account.ProgressiveCredit))
                      .toDouble())
            << code.toStdString();
        return {Money::fromDouble(account.ProgressiveDebit), Money::fromDouble(account.ProgressiveCredit)};
    }

    // The rule, worked out apart from the rebuild: every line of the working year but the first of
    // each pair of an opening entry, on its account, its mastro and its conto.
    static std::map<QString, Progressives> sumsOfCountedLines()
    {
        std::map<QString, Progressives> sums;
        ArchiveHandle journal = 0;
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        JournalLineRecord line;
        QString indexKey, key;
        while (VmxGet(journal, 0, ReadMode::Next, QString(), indexKey, key, line) == 0) {
            if (!line.RegistrationDate.startsWith(CurrentYear)
                || (line.EntryKind == QLatin1String("ap") && (key.toInt() - line.EntryNumber.toInt()) % 2 == 0))
                continue;
            AccountRecord account;
            QString ik, pk;
            EXPECT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, line.AccountCode, ik, pk, account), 0);
            QStringList reached{line.AccountCode};
            for (const QString& parent : {account.MastroCode, account.ContoCode}) {
                if (!reached.contains(parent))
                    reached << parent;
            }
            for (const QString& code : reached) {
                sums[code].first += Money::fromDouble(line.Debit);
                sums[code].second += Money::fromDouble(line.Credit);
            }
        }
        VmxClose(journal);
        return sums;
    }

    // Every account's progressives equal the sums of the lines that count.
    static void expectProgressivesOfTheLines()
    {
        const std::map<QString, Progressives> sums = sumsOfCountedLines();
        for (const char* code : Codes) {
            const auto found = sums.find(QLatin1String(code));
            EXPECT_EQ(progressives(QLatin1String(code)), found == sums.end() ? Progressives{} : found->second) << code;
        }
    }

    static QStringList dumpChart()
    {
        QStringList lines;
        EXPECT_EQ(archive_dump::dump(ArchiveFullName(ArchiveDefs::AccountArchive), lines), 0);
        return lines;
    }

    static RebuiltBalances rebuild()
    {
        RecordedProgress progress;
        return RebuildAccountBalances(progress);
    }

protected:
    std::unique_ptr<Books> books = std::make_unique<Books>();
    ScriptedMessagePresenter boxes;
};
