/*
 * Looks up the counter and then the account by their fixed keys, and inserts whichever is not
 * found. Both writes are insert only, so running it again, or in two copies at once, changes
 * nothing that is already stored.
 */
#include "core/archives/DeferredVatAccount.h"

#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"

namespace {

// Where the account's write is reported; the counter's is not.
constexpr ArchiveCallSite AddAccount = CallSite(ArchiveOperation::Write, ArchiveDefs::AccountArchive, 22694);

} // namespace

void EnsureDeferredVatAccount()
{
    QString indexKey, primaryKey;
    LastArchiveStatus = VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, QStringLiteral("is"), indexKey, primaryKey,
                               CounterArchive.Read);
    // Any failed read leads here, not only an absent key; the insert cannot overwrite a counter
    // that is there after all.
    if (LastArchiveStatus != ArchiveStatus::Ok) {
        CounterArchive.Write.Value = 0;
        CounterArchive.Write.Text.clear();
        LastArchiveStatus = VmxPut(CounterArchive.Handle, QStringLiteral("is"), CounterArchive.Write, WriteMode::Insert);
    }

    const QString code = QStringLiteral("00025");
    LastArchiveStatus = VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, AccountArchive.Read);
    if (LastArchiveStatus == ArchiveStatus::Ok)
        return;

    AccountRecord& account = AccountArchive.Write;
    // The write buffer is shared, so fields left from an earlier account would otherwise be stored
    // with this one.
    account.clear();
    account.Name = QStringLiteral("Iva ad esigibilità differita");
    account.MastroCode = QStringLiteral("00002");
    account.Level = QStringLiteral("s");
    account.Nature = QStringLiteral("p");
    account.ContoCode = QStringLiteral("00008");
    // Mastro, conto and account code joined: "00002" + "00008" + "00025". A change to one of them
    // must be repeated here.
    account.SortKey = QStringLiteral("000020000800025");
    account.TypeTaggedName = u's' + account.Name;
    account.GroupTaggedName = QStringLiteral("ss") + account.Name;
    // Insert only: an account another copy of the program added meanwhile, or one whose read failed,
    // keeps its balances.
    const std::int16_t status = VmxPut(AccountArchive.Handle, code, account, WriteMode::Insert);
    // KeyExists means the account is already there, which is the result wanted, so it is passed on
    // as Ok.
    ArchiveCall(AddAccount, status == ArchiveStatus::KeyExists ? ArchiveStatus::Ok : status);
}
