/*
 * Deletes one account of the chart, once it has passed its checks twice: before the user is asked
 * and again under the record lock. The checks work on the account in AccountArchive.Read, so a
 * lookup by name must fill that buffer before each round. The first round spares the user a
 * question about an account that cannot go; the second decides on the record as it stands at the
 * delete. A separate check for the account field uses a record of its own and leaves out the scan
 * for dependent accounts.
 */
#include "accounts/AccountDeletion.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/RefusedWrites.h"
#include "core/messages/ShowMessage.h"

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite DeleteAccount = CallSite(Delete, ArchiveDefs::AccountArchive, 221);
constexpr ArchiveCallSite FlushChart = CallSite(Write, ArchiveDefs::AccountArchive, 222);
} // namespace site

// The fixed-account and amount checks on `account`, read under `code`.
std::optional<Refusal> fieldRefusal(const QString& code, const AccountRecord& account)
{
    if (code.toInt() < 50)
        return Refusal{.text = QStringLiteral("Un conto predefinito non può essere annullato"), .title = QStringLiteral("ATTENZIONE")};
    // The progressives are tested beside the balance because equal debits and credits can cancel
    // out: 100 on each side may leave a balance of 0 on an account that has postings.
    if (account.ClosingBalance != 0 || account.ProgressiveDebit != 0 || account.ProgressiveCredit != 0)
        return Refusal{.text = QStringLiteral("Non può essere annullato - Valori contabili già registrati"), .title = QStringLiteral("ATTENZIONE")};
    return std::nullopt;
}

// Whether another account lies below the mastro or conto in the read buffer. Other accounts have
// none. The scan stops at the first one found, and at any status but 0.
bool hasDependants(const QString& code)
{
    // The scan below reads into `other`, so the account under check stays in the buffer for the
    // whole loop.
    const AccountRecord& account = AccountArchive.Read;
    const bool mastro = account.Level == QLatin1String("m");
    if (!mastro && account.Level != QLatin1String("cc"))
        return false;
    // Accounts below a mastro share its MastroCode, and those below a conto share its ContoCode.
    const QString reference = mastro ? account.MastroCode : account.ContoCode;
    AccountRecord other;
    QString indexKey, otherCode;
    // The walk covers the index by name from its start, as dependants can stand anywhere in that
    // order.
    VmxBOF(AccountArchive.Handle, 1);
    while (VmxGet(AccountArchive.Handle, 1, ReadMode::Next, QString(), indexKey, otherCode, other) == ArchiveStatus::Ok) {
        // The account matches its own reference, so without the comparison of codes it would count
        // as its own dependant.
        if (otherCode != code && (mastro ? other.MastroCode : other.ContoCode) == reference)
            return true;
    }
    return false;
}

bool passesEveryCheck(const QString& code)
{
    // The cheap field checks go first; the chart is scanned only when they find nothing.
    std::optional<Refusal> refusal = fieldRefusal(code, AccountArchive.Read);
    if (!refusal && hasDependants(code))
        refusal = Refusal{.text = QStringLiteral("Non può essere annullato - Risultano registrati conti o sottoconti associati"),
                          .title = QStringLiteral("Attenzione")};
    if (refusal)
        ShowRefusal(*refusal);
    return !refusal;
}

} // namespace

std::optional<Refusal> AccountDeletionRefusal(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    QString code;
    AccountRecord account;
    // An empty Refusal still counts as a refusal, unlike nullopt, but carries no message.
    if (FindAccountByName(name, code, account) != ArchiveStatus::Ok)
        return Refusal{};
    return fieldRefusal(code, account);
}

DeletionResult DeleteAccount(const QString& name)
{
    const NotSavedOnRefusal notSaved(QStringLiteral("La voce del piano dei conti non è stata eliminata"));
    QString code;
    // Besides giving the code, this lookup loads the account into the read buffer for the checks
    // that follow.
    if (FindAccountByName(name, code) != ArchiveStatus::Ok)
        return DeletionResult::NotInChart;
    if (!passesEveryCheck(code))
        return DeletionResult::Refused;
    if (ShowMessage(QStringLiteral("Confermare la cancellazione ?"), MessageStyle::QuestionNo, QStringLiteral("Attenzione"))
        != MessageResult::Yes)
        return DeletionResult::NotConfirmed;

    // Postings take the account's lock: under it the account is what the checks see, up to the
    // delete. A posting made while the question was open is caught here.
    const ArchiveHandle chart = AccountArchive.Handle;
    if (!ArchiveCallOk(site::DeleteAccount, WaitForRecordLock(chart, code)))
        return DeletionResult::Failed;
    QString again;
    DeletionResult result = DeletionResult::Refused;
    // The lookup reloads the buffer under the lock. The name may be gone by now or belong to
    // another code, in which case nothing is deleted.
    if (FindAccountByName(name, again) != ArchiveStatus::Ok || again != code) {
        result = DeletionResult::NotInChart;
    } else if (passesEveryCheck(code)) {
        result = ArchiveCallOk(site::DeleteAccount, VmxDelete(chart, code)) ? DeletionResult::Deleted : DeletionResult::Failed;
        if (result == DeletionResult::Deleted)
            ArchiveCall(site::FlushChart, VmxFlush(chart));
    }
    // Every outcome after the lock was obtained comes through here, refusals included.
    VmxUnlock(chart, code);
    return result;
}
