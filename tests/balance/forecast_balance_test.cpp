// The forecast balance: each side's rows beside the month's forecast, the sides' totals, results
// and balancing totals.
#include "balance/ForecastBalance.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/sheet/SheetModel.h"
#include "support/ChosenCompany.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"

#include <gtest/gtest.h>

namespace {

// Writes accounts, dated journal lines and monthly forecasts into the archives, then compares the
// finished sheet as text. A test fills the archives through the put helpers and calls build, which
// gathers the statements up to a limit date, fills a sheet for one month and returns its rows.
// putAccount writes through the shared account handle without opening it, while the journal and
// forecast helpers open and close their archive around each write.
class ForecastBalance : public ::testing::Test {
protected:
    WidgetTestApp app;

    void putAccount(const char* code, const char* name, const char* level, const char* nature, const char* conto,
                    const char* sortKey)
    {
        AccountRecord account;
        // Names may carry accents, as in Forlì, so they are read as UTF-8; the codes are plain
        // ASCII.
        account.Name = QString::fromUtf8(name);
        account.Level = QLatin1String(level);
        account.Nature = QLatin1String(nature);
        account.ContoCode = QLatin1String(conto);
        account.SortKey = QLatin1String(sortKey);
        // A fatal assertion in a helper ends the helper alone: the test is marked failed but goes
        // on to its next statement.
        ASSERT_EQ(VmxPut(AccountArchive.Handle, QLatin1String(code), account, WriteMode::Write), 0);
    }

    void putLine(const char* date, const char* code, double debit, double credit)
    {
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        JournalLineRecord line;
        line.RegistrationDate = QLatin1String(date);
        line.AccountCode = QLatin1String(code);
        line.Debit = debit;
        line.Credit = credit;
        // Account first, then date as yyyymmdd: 00011 on 20260110 gives 0001120260110, so sorted
        // as text the lines of one account stand together in date order.
        line.AccountCardKey = line.AccountCode + line.RegistrationDate;
        // Counting up before use gives the first line number 1 and each later line of the test a
        // number of its own.
        ASSERT_EQ(VmxPut(journal, EightDigitKey(++m_lines), line, WriteMode::Write), 0);
        VmxClose(journal);
    }

    // Each call starts from a new record and sets one month, so a second call for the same account
    // would not carry the first month's amount along.
    void putForecast(const char* code, int month, double amount)
    {
        OpenBudgetArchive();
        BudgetRecord budget;
        budget.AccountCode = QLatin1String(code);
        budget.MonthlyBudget[std::size_t(month)] = amount;
        ASSERT_EQ(VmxPut(BudgetArchive.Handle, budget.AccountCode, budget, WriteMode::Write), 0);
        CloseBudgetArchive();
    }

    // Rows of the sheet as "text|B|D|E", numbers as shown, up to the last used row.
    static QStringList rows(const sheet::SheetModel& sheet)
    {
        QStringList shown;
        for (int r = 1; r <= sheet.lastUsedRow(); ++r)
            shown += QStringList{sheet.cellText(r, 1), sheet.cellText(r, 2), sheet.cellText(r, 4), sheet.cellText(r, 5)}.join(u'|');
        // Three bars alone are a row whose four cells are empty. Only those at the end are
        // dropped; the blank rows between the sides stay and are compared.
        while (!shown.isEmpty() && shown.back() == QStringLiteral("|||"))
            shown.removeLast();  // formats reach a row past the last text
        return shown;
    }

    // The limit date goes to the gathering only and the month to the filling only, so the caller
    // must pair them, as 20260331 with 3.
    std::string build(const char* limit, int month)
    {
        const std::optional<BalanceStatements> statements = GatherForecastBalance(QLatin1String(limit));
        EXPECT_TRUE(statements);
        sheet::SheetModel sheet;
        // EXPECT_TRUE does not stop the function, so the optional is tested again before it is
        // dereferenced.
        if (statements)
            FillForecastBalance(sheet, *statements, month);
        return rows(sheet).join(u'\n').toStdString();
    }

    // Members are built in declared order and destroyed in reverse, so the data directory is there
    // before the company is chosen and outlasts it.
    TempDataDir dir;
    ChosenCompany chosen{"AD", "2026", {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive}};
    ScriptedMessagePresenter messages;
    int m_lines = 0;
};

// With equal sides no profit or loss row appears, yet the titles and the four totals are still
// written. These fourteen rows, joined by thirteen line breaks, are the count the next test
// expects for a date before the year.
TEST_F(ForecastBalance, NoLinesLeavesEverySideEmpty)
{
    const std::string expected = QStringList{
        "SITUAZIONE PATRIMONIALE|||",
        "ATTIVITA'||Bil. Prev.|    +/-",
        "Totale a pareggio   |0,00|0,00|0,00",
        "|||",
        "PASSIVITA'|||",
        "Totale a pareggio   |0,00|0,00|0,00",
        "|||",
        "|||",
        "PROFITTI E PERDITE|||",
        "COSTI|||",
        "Totale a pareggio   |0,00|0,00|0,00",
        "|||",
        "RICAVI|||",
        "Totale a pareggio   |0,00|0,00|0,00",
    }.join(u'\n').toStdString();
    EXPECT_EQ(build("20261231", 3), expected);
}

// Assets against larger liabilities give a loss; costs below revenues a profit. Customers form one
// row under their conto, compared with its forecast; two sottoconti under one conto take one
// heading; an account netting to zero, or with lines after the date only, is not listed.
TEST_F(ForecastBalance, SidesWithResultsAndForecasts)
{
    putAccount("00005", "Crediti clienti", "cc", "p", "00005", "000010000500000");
    // No line reaches this conto, so it must be missing from the expected liabilities.
    putAccount("00006", "Debiti fornitori", "cc", "p", "00006", "000020000600000");
    putAccount("00010", "Banche", "cc", "p", "00010", "000010001000000");
    putAccount("00011", "Banca Forlì", "s", "p", "00010", "000010001000011");
    putAccount("00012", "Banca Società", "s", "p", "00010", "000010001000012");
    putAccount("00020", "Mutui", "cc", "p", "00020", "000020002000000");
    putAccount("00021", "Mutuo", "s", "p", "00020", "000020002000021");
    putAccount("00030", "Ricavi", "cc", "e", "00030", "000030003000000");
    putAccount("00031", "Vendite", "s", "e", "00030", "000030003000031");
    putAccount("00040", "Costi", "cc", "e", "00040", "000040004000000");
    putAccount("00041", "Acquisti", "s", "e", "00040", "000040004000041");
    putAccount("00042", "Spese", "s", "e", "00040", "000040004000042");
    putAccount("00201", "Cliente", "c", "p", "00005", "");
    // Up to the limit, assets come to 600 + 300 + 100 = 1000 against liabilities of 1500, and
    // costs to 800 against revenues of 1000.
    putLine("20260110", "00011", 600, 0);
    putLine("20260111", "00012", 300, 0);
    putLine("20260112", "00201", 100, 0);
    putLine("20260113", "00021", 0, 1500);
    putLine("20260114", "00031", 0, 1000);
    putLine("20260115", "00041", 800, 0);
    putLine("20260116", "00042", 50, 0);
    putLine("20260117", "00042", 0, 50);       // nets to zero
    putLine("20260401", "00041", 999, 0);      // after the date
    putLine("20250301", "00041", 999, 0);      // another year
    putForecast("00005", 3, 40);
    putForecast("00201", 3, 1000);             // a single customer's forecast is never read
    putForecast("00021", 3, 1250);
    // This account nets to zero and is not listed, so its 5 must not enter the forecast total of
    // the costs.
    putForecast("00042", 3, 5);
    putForecast("00041", 2, 700);              // another month

    // A result row carries the missing amount, then the side's forecast and difference totals: the
    // loss is 1500 - 1000 = 500, beside 40 and 60 + 600 + 300 = 960. The balancing total below it
    // then shows no forecast, while a side without a result row shows all three totals there.
    const std::string expected = QStringList{
        "SITUAZIONE PATRIMONIALE|||",
        "ATTIVITA'||Bil. Prev.|    +/-",
        "Crediti clienti|100,00|40,00|60,00",
        "Banche|||",
        "Banca Forlì|600,00|0,00|600,00",
        "Banca Società|300,00|0,00|300,00",
        "Perdita d'esercizio |500,00|40,00|960,00",
        "Totale a pareggio   |1.500,00||",
        "|||",
        "PASSIVITA'|||",
        "Mutui|||",
        "Mutuo|1.500,00|1.250,00|250,00",
        "Totale a pareggio   |1.500,00|1.250,00|250,00",
        "|||",
        "|||",
        "PROFITTI E PERDITE|||",
        "COSTI|||",
        "Costi|||",
        "Acquisti|800,00|0,00|800,00",
        "Utile d'esercizio |200,00|0,00|800,00",
        "Totale a pareggio   |1.000,00||",
        "|||",
        "RICAVI|||",
        "Ricavi|||",
        "Vendite|1.000,00|0,00|1.000,00",
        "Totale a pareggio   |1.000,00|0,00|1.000,00",
    }.join(u'\n').toStdString();
    EXPECT_EQ(build("20260331", 3), expected);
    // A date before the year's first day leaves every side empty.
    EXPECT_EQ(QString::fromStdString(build("20251231", 3)).count(u'\n'), 13);
}

} // namespace
