#pragma once

#include "core/archives/ProgramArchives.h"

#include <gtest/gtest.h>

// An account of the chart below the mastro "09900" and the conto "09910", with the balances a
// closing reads.
inline void PutClosingAccount(const char* code, const char* name, const char* level, const char* nature, double debit,
                              double opening = 0)
{
    AccountRecord account;
    account.Name = QString::fromUtf8(name);
    account.Level = QLatin1String(level);
    account.Nature = QLatin1String(nature);
    account.MastroCode = QStringLiteral("09900");
    account.ContoCode = QStringLiteral("09910");
    account.OpeningBalance = opening;
    account.ProgressiveDebit = debit;
    account.ClosingBalance = opening + debit;
    account.TypeTaggedName = account.Level + account.Name;
    ASSERT_EQ(VmxPut(AccountArchive.Handle, QLatin1String(code), account, WriteMode::Write), 0);
}

// The closing accounts and one revenue of 150 to close.
inline void PutClosingAccounts()
{
    PutClosingAccount("09900", "Chiusure", "m", "e", 0);
    PutClosingAccount("09910", "Chiusure annuali", "cc", "e", 0);
    PutClosingAccount("09901", "Profitti e perdite", "s", "e", 0);
    PutClosingAccount("09902", "Ricavi di prova", "s", "e", 150);
}
