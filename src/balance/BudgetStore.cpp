/*
 * Finds the account a forecast belongs to and reads or replaces its twelve monthly figures. The
 * code returned by the name lookup is the key for the other two functions, which open the budget
 * archive for their single call and close it before returning.
 */
#include "balance/BudgetStore.h"

#include "accounts/AccountLookup.h"
#include "balance/BalanceRows.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite WriteBudget = CallSite(Write, ArchiveDefs::BudgetArchive, 9221);
} // namespace site

} // namespace

std::optional<QString> ForecastAccountNamed(const QString& name)
{
    QString code;
    if (FindAccountByName(name, code) != ArchiveStatus::Ok)
        return std::nullopt;
    // The level is taken from the shared AccountArchive.Read, so this test has to follow the
    // lookup directly, before another chart read can replace the record.
    if (code == CustomersConto || code == SuppliersConto || code == AgentsConto
        || AccountArchive.Read.Level == QStringLiteral("s"))
        return code;
    return std::nullopt;
}

std::optional<MonthlyForecasts> ReadForecasts(const QString& code)
{
    OpenBudgetArchive();
    BudgetRecord record;
    QString indexKey, primaryKey;
    LastArchiveStatus = VmxGet(BudgetArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, record);
    // Kept before the close, so the answer does not depend on what closing leaves in
    // LastArchiveStatus.
    const bool found = LastArchiveStatus == ArchiveStatus::Ok;
    CloseBudgetArchive();
    if (!found)
        return std::nullopt;
    return record.MonthlyBudget;
}

bool WriteForecasts(const QString& code, const MonthlyForecasts& amounts)
{
    OpenBudgetArchive();
    BudgetRecord record;
    record.AccountCode = code;
    record.MonthlyBudget = amounts;
    // Months use elements 1 to 12; element 0 is cleared whatever the caller passed in it.
    record.MonthlyBudget[0] = 0;
    const bool written = ArchiveCallOk(site::WriteBudget, VmxPut(BudgetArchive.Handle, code, record, WriteMode::Write));
    CloseBudgetArchive();
    return written;
}
