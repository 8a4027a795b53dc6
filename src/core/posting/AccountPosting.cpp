#include "core/posting/AccountPosting.h"

#include "core/archives/ProgramArchives.h"
#include "core/archives/RecordCopies.h"
#include "core/isam/ArchiveCall.h"
#include "core/money/Money.h"

namespace {

// Where a posting reports the calls on one record of the chart: the lock and the read, the rewrite.
struct RecordSites {
    ArchiveCallSite read;
    ArchiveCallSite write;
};

constexpr RecordSites sitesAt(int read, int write)
{
    using namespace ArchiveOperation;
    return {CallSite(Read, ArchiveDefs::AccountArchive, read), CallSite(Write, ArchiveDefs::AccountArchive, write)};
}

double plus(double amount, double added)
{
    return (Money::fromDouble(amount) + Money::fromDouble(added)).toDouble();
}

// Locks, reads, adds, rewrites, flushes and unlocks one record of the chart. False when the
// record could not be locked, read or rewritten; the status of that failure is then left in
// LastArchiveStatus, not the unlock's, so the caller can tell.
bool postTo(const QString& code, double debit, double credit, const RecordSites& at)
{
    // A lock that fails for another reason than another copy holding it (the chart is not open)
    // is reported as the read: nothing may be rewritten then.
    if (!ArchiveCallOk(at.read, WaitForRecordLock(AccountArchive.Handle, code)))
        return false;
    QString indexKey, primaryKey;
    std::int16_t failure = ArchiveCall(
        at.read, VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, AccountArchive.Read));
    if (failure == ArchiveStatus::Ok) {
        AccountRecord& account = AccountArchive.Read;
        account.ProgressiveDebit = plus(account.ProgressiveDebit, debit);
        account.ProgressiveCredit = plus(account.ProgressiveCredit, credit);
        ComputeAccountClosingBalance();
        CopyAccountRecordForWrite();
        failure = ArchiveCall(at.write, VmxPut(AccountArchive.Handle, code, AccountArchive.Write, WriteMode::Replace));
        // The new balances are on disk before another copy may read them.
        if (failure == ArchiveStatus::Ok)
            LastArchiveStatus = VmxFlush(AccountArchive.Handle);
    }
    LastArchiveStatus = VmxUnlock(AccountArchive.Handle, code);
    if (failure != ArchiveStatus::Ok)
        LastArchiveStatus = failure;
    return failure == ArchiveStatus::Ok;
}

} // namespace

bool PostAmountsToAccountProgressives(const QString& account, double debit, double credit, const AccountPostingSites& at)
{
    if (!postTo(account, debit, credit, sitesAt(at.accountRead, at.accountWrite)))
        return false;
    // Both parents come from the account just read, before any other record is read.
    const QString mastro = AccountArchive.Read.MastroCode;
    const QString conto = AccountArchive.Read.ContoCode;
    // A record is never posted twice by one call, also when a parent names the account itself.
    if (mastro != account && !postTo(mastro, debit, credit, sitesAt(at.mastroRead, at.mastroWrite)))
        return false;
    return conto == account || conto == mastro || postTo(conto, debit, credit, sitesAt(at.contoRead, at.contoWrite));
}

void ComputeAccountClosingBalance()
{
    AccountRecord& account = AccountArchive.Read;
    account.ClosingBalance = (Money::fromDouble(account.OpeningBalance) + Money::fromDouble(account.ProgressiveDebit)
                              - Money::fromDouble(account.ProgressiveCredit))
                                 .toDouble();
}
