/*
 * Gathers what the account view shows: the account's four amounts as text, and the names of its
 * parents. The account is found by name and copied, then each parent is read by code through the
 * same read buffer.
 */
#include "accounts/AccountView.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/money/NumberFormat.h"

namespace {

QString amount(double value)
{
    return FormatNumber(value, QStringLiteral("###,###,##0.00"));
}

// The name of the parent under `code`; empty when it cannot be read.
QString parentName(const QString& code, int position)
{
    // ArchiveCallOk wraps the read, so a failure is reported at the given position and the view is
    // still filled.
    return ArchiveCallOk(CallSite(ArchiveOperation::Read, ArchiveDefs::AccountArchive, position), FindAccountByCode(code))
        ? AccountArchive.Read.Name
        : QString();
}

} // namespace

std::optional<AccountView> ReadAccountView(const QString& name)
{
    QString code;
    if (FindAccountByName(name, code) != ArchiveStatus::Ok)
        return std::nullopt;
    // The parents' reads overwrite the read buffer.
    const AccountRecord account = AccountArchive.Read;
    AccountView view{amount(account.OpeningBalance), amount(account.ProgressiveDebit), amount(account.ProgressiveCredit),
                     amount(account.ClosingBalance), {}, false, {}};
    // A mastro has no parent, so its line tells its nature instead: "e" gives "economico",
    // anything else "patrimoniale".
    if (account.Level == QLatin1String("m")) {
        view.mastroLine = account.Nature == QLatin1String("e") ? QStringLiteral("economico") : QStringLiteral("patrimoniale");
    } else if (account.Level == QLatin1String("cc")) {
        view.mastroLine = parentName(account.MastroCode, 196);
    } else {
        // Both parents are read independently: when the mastro fails, the conto's name can still
        // be shown.
        view.mastroLine = parentName(account.MastroCode, 197);
        view.contoLine = parentName(account.ContoCode, 198);
        view.showsConto = true;
    }
    return view;
}
