#include "core/posting/AccountPosting.h"

#include "core/isam/StatusReport.h"
#include "core/archives/ProgramArchives.h"
#include "core/archives/RecordCopies.h"
#include "core/money/Money.h"

namespace {

constexpr int ChartNumber = ArchiveDefs::AccountArchive.Number;

double plus(double amount, double added)
{
    return (Money::fromDouble(amount) + Money::fromDouble(added)).toDouble();
}

// Waits for the record lock of `code`. False when the lock call fails for another reason than
// another copy holding it (the chart is not open): nothing may be rewritten then.
bool lockAccount(const QString& code)
{
    LastArchiveStatus = WaitForRecordLock(AccountArchive.Handle, code);
    return LastArchiveStatus == ArchiveStatus::Ok;
}

// Locks, reads, adds, rewrites, flushes and unlocks one record of the chart. False when the
// record could not be locked, read or rewritten; the status of that failure is then left in
// LastArchiveStatus, not the unlock's, so the caller can tell.
bool postTo(const QString& code, double debit, double credit, int readPosition, int writePosition)
{
    if (!lockAccount(code)) {
        ReportArchiveError(ArchiveOperation::Read, ChartNumber, readPosition);
        return false;
    }
    QString indexKey, primaryKey;
    LastArchiveStatus = VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, AccountArchive.Read);
    ReportArchiveError(ArchiveOperation::Read, ChartNumber, readPosition);
    std::int16_t failure = LastArchiveStatus;
    if (failure == ArchiveStatus::Ok) {
        AccountRecord& account = AccountArchive.Read;
        account.ProgressiveDebit = plus(account.ProgressiveDebit, debit);
        account.ProgressiveCredit = plus(account.ProgressiveCredit, credit);
        ComputeAccountClosingBalance();
        CopyAccountRecordForWrite();
        LastArchiveStatus = VmxPut(AccountArchive.Handle, code, AccountArchive.Write, WriteMode::Replace);
        ReportArchiveError(ArchiveOperation::Write, ChartNumber, writePosition);
        failure = LastArchiveStatus;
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

bool PostAmountsToAccountProgressives(const QString& account, double debit, double credit)
{
    if (!postTo(account, debit, credit, 10, 11))
        return false;
    // Both parents come from the account just read, before any other record is read.
    const QString mastro = AccountArchive.Read.MastroCode;
    const QString conto = AccountArchive.Read.ContoCode;
    // A record is never posted twice by one call, also when a parent names the account itself.
    if (mastro != account && !postTo(mastro, debit, credit, 13, 14))
        return false;
    return conto == account || conto == mastro || postTo(conto, debit, credit, 16, 17);
}

void ComputeAccountClosingBalance()
{
    AccountRecord& account = AccountArchive.Read;
    account.ClosingBalance = (Money::fromDouble(account.OpeningBalance) + Money::fromDouble(account.ProgressiveDebit)
                              - Money::fromDouble(account.ProgressiveCredit))
                                 .toDouble();
}
