// The balance rows: both sources over one chart and journal, the sort, and the totals.
#include "balance/BalanceRows.h"
#include "balance/BalanceSheetPrint.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "support/ChosenCompany.h"
#include "support/FaultyDisk.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrint.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

struct Account {
    const char* code;
    const char* level;
    const char* nature;
    const char* conto;
    const char* sortKey;
    double closing;
};

// A chart with customers and suppliers, a zero account, an account without a sort key, an agent,
// and a journal whose lines fall on and beyond the limits of 1/2/2011 to 30/6/2011.
class BalanceRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        const Account accounts[] = {
            {"00005", "cc", "p", "00005", "000010000500000", -50},
            {"00006", "cc", "p", "00006", "000020000600000", -300},
            {"00010", "cc", "p", "00010", "000010001000000", 0},
            {"00011", "s", "p", "00010", "000010001000011", 1000},
            {"00012", "s", "p", "00010", "000010001000012", 0},
            {"00020", "cc", "p", "00020", "000020002000000", 0},
            {"00013", "s", "p", "00020", "000020002000013", -400},
            {"00014", "s", "p", "00020", "", 25},
            {"00031", "s", "e", "00030", "000030003000031", -900},
            {"00041", "s", "e", "00040", "000040004000041", 600},
            {"00201", "c", "p", "00005", "", 10},
            {"00202", "c", "p", "00005", "", -60},
            {"00301", "f", "p", "00006", "", -300},
            {"00401", "ag", "p", "00007", "", 7},
        };
        for (const Account& a : accounts) {
            AccountRecord account;
            account.Name = QStringLiteral("Conto ") + QLatin1String(a.code);
            account.Level = QLatin1String(a.level);
            account.Nature = QLatin1String(a.nature);
            account.ContoCode = QLatin1String(a.conto);
            account.SortKey = QLatin1String(a.sortKey);
            account.ClosingBalance = a.closing;
            ASSERT_EQ(VmxPut(AccountArchive.Handle, QLatin1String(a.code), account, WriteMode::Write), 0);
        }
        const struct {
            const char* date;
            const char* account;
            double debit;
            double credit;
        } lines[] = {
            {"20110131", "00011", 5, 0},      // before the first date
            {"20110201", "00011", 100, 0},    // on the first date
            {"20110630", "00013", 0, 70},     // on the last date
            {"20110701", "00013", 0, 1},      // after the last date
            {"20110301", "00201", 0, 80},     // customers: a net credit of 50
            {"20110302", "00202", 30, 0},
            {"20110303", "00301", 0, 200},    // suppliers
            {"20110304", "00401", 7, 0},      // an agent: left out
            {"20110305", "00012", 10, 0},     // a zero account
            {"20110306", "00012", 0, 10},
            {"20110307", "00014", 25.5, 0},   // no sort key
            {"20110308", "00031", 0, 900.25},
            {"20110309", "00041", 600, 0},
            {"20110310", "00999", 3, 0},      // an account the chart lacks, twice
            {"20110311", "00999", 4, 0},
            {"20101201", "00041", 1000, 0},   // another year
        };
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        int number = 0;
        for (const auto& l : lines) {
            JournalLineRecord line;
            line.RegistrationDate = QLatin1String(l.date);
            line.AccountCode = QLatin1String(l.account);
            line.Debit = l.debit;
            line.Credit = l.credit;
            line.AccountCardKey = line.AccountCode + line.RegistrationDate;
            ASSERT_EQ(VmxPut(journal, EightDigitKey(++number), line, WriteMode::Write), 0);
        }
        VmxClose(journal);
    }

    static std::string shown(const std::vector<BalanceRow>& rows)
    {
        QStringList texts;
        for (const BalanceRow& row : rows)
            texts += row.code + u' ' + QString::number(row.amount.units());
        return texts.join(QStringLiteral(", ")).toStdString();
    }

    TempDataDir dir;
    ChosenCompany chosen{"AB", "2011", {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive}};
    ScriptedMessagePresenter messages;
};

TEST_F(BalanceRows, FromTheJournalLinesOfTheRangeAndYear)
{
    const std::optional<BalanceStatements> rows =
        GatherJournalBalance(QStringLiteral("20110201"), QStringLiteral("20110630"), QStringLiteral("2011"));
    ASSERT_TRUE(rows);
    // Customers and suppliers rolled into their conti, in key order; the account without a key last.
    EXPECT_EQ(shown(rows->balanceSheet),
              "00005 -500000, 00011 1000000, 00012 0, 00006 -2000000, 00013 -700000, 00014 255000");
    EXPECT_EQ(shown(rows->profitAndLoss), "00031 -9002500, 00041 6000000");
    // The missing account is left out and named once.
    ASSERT_EQ(messages.shown.size(), 1u);

    // From a date of the year before: that year's lines still stay out.
    messages.shown.clear();
    const std::optional<BalanceStatements> wider =
        GatherJournalBalance(QStringLiteral("20100101"), QStringLiteral("20111231"), QStringLiteral("2011"));
    ASSERT_TRUE(wider);
    EXPECT_EQ(shown(wider->profitAndLoss), "00031 -9002500, 00041 6000000");
    EXPECT_EQ(shown(wider->balanceSheet),
              "00005 -500000, 00011 1050000, 00012 0, 00006 -2000000, 00013 -710000, 00014 255000");
}

TEST_F(BalanceRows, FromTheChartsClosingBalances)
{
    const std::optional<BalanceStatements> rows = GatherChartBalance();
    ASSERT_TRUE(rows);
    // "00005" and "00006" first, then the sottoconti by sort key; the one without a key is never met.
    EXPECT_EQ(shown(rows->balanceSheet), "00005 -500000, 00006 -3000000, 00011 10000000, 00012 0, 00013 -4000000");
    EXPECT_EQ(shown(rows->profitAndLoss), "00031 -9000000, 00041 6000000");
    EXPECT_TRUE(messages.shown.empty());
}

// A failed read gives no rows rather than a statement cut short.
TEST_F(BalanceRows, AChartWithoutCustomersGivesNoRows)
{
    ASSERT_EQ(VmxDelete(AccountArchive.Handle, QStringLiteral("00005")), 0);
    EXPECT_FALSE(GatherChartBalance());
    EXPECT_EQ(messages.shown.size(), 1u);
}

// The books on a disk that will stop answering: every archive is opened through it.
struct FaultyDiskFirst {
    FaultyDisk disk;
};
class BalanceRowsOnAFaultyDisk : public FaultyDiskFirst, public BalanceRows {};

// The disk stops answering at any read of the journal-line balance sheet: the failure is
// reported, and nothing is printed rather than a statement of the lines read so far.
TEST_F(BalanceRowsOnAFaultyDisk, AReadFailingPartWayPrintsNothing)
{
    // Enough lines for the journal to span many pages of the disk.
    ArchiveHandle journal = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
    for (int n = 0; n < 600; ++n) {
        JournalLineRecord line;
        line.RegistrationDate = QStringLiteral("20110401");
        line.AccountCode = n % 2 ? QStringLiteral("00011") : QStringLiteral("00013");
        line.Debit = n % 2 ? 10 : 0;
        line.Credit = n % 2 ? 0 : 10;
        line.Description = QString(30, u'x');
        line.AccountCardKey = line.AccountCode + line.RegistrationDate;
        ASSERT_EQ(VmxPut(journal, EightDigitKey(100 + n), line, WriteMode::Write), 0);
    }
    VmxClose(journal);
    WidgetTestApp app;
    ScriptedPreview preview;
    BalanceSheetChoice choice;
    choice.fromJournal = true;
    choice.from = QStringLiteral("01/02/2011");
    choice.to = QStringLiteral("30/06/2011");
    choice.printDate = QStringLiteral("15/07/2011");
    choice.preview = true;
    int failedReadingLines = 0;
    for (int read = 1;; ++read) {
        SCOPED_TRACE("failing from read " + std::to_string(read));
        messages.shown.clear();
        disk.failReads(read, SQLITE_IOERR_READ);
        const bool printed = PrintBalanceSheet(choice);
        disk.failReads(0, SQLITE_OK);
        if (printed)
            break;
        EXPECT_TRUE(preview.shown.empty());
        ASSERT_FALSE(messages.shown.empty());
        if (messages.shown.back().text.contains(QStringLiteral("Operazione: lettura dati")))
            ++failedReadingLines;
        ASSERT_LT(read, 500) << "the print never gets through";
    }
    EXPECT_GT(failedReadingLines, 5);
    EXPECT_EQ(preview.shown.size(), 1u);
}

TEST(SortBalanceRows, KeysAscendingThenRowsWithoutAKeyAsGathered)
{
    const struct {
        std::vector<const char*> keys;  // in the order gathered; the codes are the positions
        const char* sorted;
    } cases[] = {
        {{}, ""},
        {{"b"}, "1"},
        {{"c", "a", "b"}, "2 3 1"},
        {{"", "b", "", "a"}, "4 2 1 3"},
        {{"", ""}, "1 2"},
        {{"ab", "a", "abc"}, "2 1 3"},
        {{"a", "x", "a"}, "1 3 2"},
    };
    for (const auto& c : cases) {
        std::vector<BalanceRow> rows;
        for (const char* key : c.keys)
            rows.push_back({QString::number(rows.size() + 1), FourDecimalAmount(), QLatin1String(key)});
        SortBalanceRows(rows);
        QStringList codes;
        for (const BalanceRow& row : rows)
            codes += row.code;
        EXPECT_EQ(codes.join(u' ').toStdString(), c.sorted);
    }
}

TEST(TotalBalanceRows, PositiveAndNegativeSumsAndTheResult)
{
    const struct {
        std::vector<double> amounts;
        double debit, credit, result;
    } cases[] = {
        {{}, 0, 0, 0},
        {{100.5, -40, 0, 0.25}, 100.75, 40, 60.75},  // profit in the balance sheet
        {{10, -30.1}, 10, 30.1, -20.1},              // loss
        {{55.55, -55.55}, 55.55, 55.55, 0},
    };
    for (const auto& c : cases) {
        std::vector<BalanceRow> rows;
        for (double amount : c.amounts)
            rows.push_back({QStringLiteral("00001"), FourDecimalAmount::fromDouble(amount), QString()});
        const BalanceTotals totals = TotalBalanceRows(rows);
        EXPECT_EQ(totals.debit, FourDecimalAmount::fromDouble(c.debit));
        EXPECT_EQ(totals.credit, FourDecimalAmount::fromDouble(c.credit));
        EXPECT_EQ(totals.result(), FourDecimalAmount::fromDouble(c.result));
    }
}

} // namespace
