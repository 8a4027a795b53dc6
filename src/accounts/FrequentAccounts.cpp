/*
 * Keeps the list of often chosen accounts, keyed by account code. Each operation works inside
 * withOpenList, which opens the archive, runs the work and closes it; adding and removing first
 * turn the name into a code through the chart. Results travel back through captured variables, and
 * LastArchiveStatus carries the status of the work past the closing.
 */
#include "accounts/FrequentAccounts.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite AddEntry = CallSite(Write, ArchiveDefs::FrequentAccountsArchive, 6001);
constexpr ArchiveCallSite RemoveEntry = CallSite(Delete, ArchiveDefs::FrequentAccountsArchive, 6002);
} // namespace site

// Runs `work` between the opening and the closing of the list; a list that cannot be opened
// (reported by the opening) runs nothing.
template <class Work>
void withOpenList(Work work)
{
    OpenFrequentAccountsArchive();
    if (LastArchiveStatus == ArchiveStatus::Ok)
        work();
    // Saved before the closing, which may set LastArchiveStatus itself; callers find the status of
    // the work, or of the failed opening.
    const std::int16_t status = LastArchiveStatus;
    CloseFrequentAccountsArchive();
    LastArchiveStatus = status;
}

// Only mastri and conti are turned away; every other level passes.
bool isPostable(const QString& level)
{
    return level != QLatin1String("m") && level != QLatin1String("cc");
}

} // namespace

std::vector<FrequentAccount> FrequentAccounts()
{
    std::vector<FrequentAccount> entries;
    withOpenList([&] {
        QString indexKey, code;
        FrequentAccountRecord& entry = FrequentAccountsArchive.Read;
        // Puts the position before the first entry, so that the first Next read gives that entry.
        VmxBOF(FrequentAccountsArchive.Handle, 0);
        while ((LastArchiveStatus = VmxGet(FrequentAccountsArchive.Handle, 0, ReadMode::Next, QString(), indexKey, code, entry))
               == ArchiveStatus::Ok) {
            const double count = entry.useCount;
            // The lookup may change LastArchiveStatus, but the loop tests the status of its own
            // next read, so a missing account only skips its entry.
            if (FindAccountByCode(code) == ArchiveStatus::Ok)
                entries.push_back({code, AccountArchive.Read.Name, count});
        }
    });
    return entries;
}

FrequentAddResult AddFrequentAccount(const QString& name, QString& listedName)
{
    QString code;
    if (FindAccountByName(name, code) != ArchiveStatus::Ok)
        return FrequentAddResult::NotInChart;
    if (!isPostable(AccountArchive.Read.Level))
        return FrequentAddResult::NotPostable;
    // Taken before the write, so the caller has the chart's spelling for an account already listed
    // or a failed write too.
    listedName = AccountArchive.Read.Name;
    FrequentAddResult result = FrequentAddResult::Failed;
    withOpenList([&] {
        FrequentAccountRecord& entry = FrequentAccountsArchive.Write;
        // The write record is shared, so it is reset to drop what an earlier write left in it.
        entry = FrequentAccountRecord();
        // Insert only: an account already listed keeps its entry and its count.
        const std::int16_t status = VmxPut(FrequentAccountsArchive.Handle, code, entry, WriteMode::Insert);
        // Tested before ArchiveCallOk, so that a duplicate comes back as a result of its own
        // instead of going through the error report.
        if (status == ArchiveStatus::KeyExists) {
            LastArchiveStatus = status;
            result = FrequentAddResult::AlreadyListed;
        } else if (ArchiveCallOk(site::AddEntry, status)) {
            result = FrequentAddResult::Added;
        }
    });
    return result;
}

bool RemoveFrequentAccount(const QString& name)
{
    QString code;
    if (FindAccountByName(name, code) != ArchiveStatus::Ok)
        return false;
    bool removed = false;
    withOpenList([&] {
        removed = ArchiveCallOk(site::RemoveEntry, VmxDelete(FrequentAccountsArchive.Handle, code));
    });
    return removed;
}

bool CountFrequentChoice(const QString& code)
{
    bool counted = false;
    withOpenList([&] {
        const ArchiveHandle list = FrequentAccountsArchive.Handle;
        // The lock comes before the read so that reading, adding and writing form one step.
        // Without it two copies could both read 4 and both write 5, losing a choice.
        if ((LastArchiveStatus = WaitForRecordLock(list, code)) != ArchiveStatus::Ok)
            return;
        QString indexKey, primaryKey;
        FrequentAccountRecord& entry = FrequentAccountsArchive.Read;
        LastArchiveStatus = VmxGet(list, 0, ReadMode::Equal, code, indexKey, primaryKey, entry);
        if (LastArchiveStatus == ArchiveStatus::Ok) {
            FrequentAccountRecord& raised = FrequentAccountsArchive.Write;
            raised = FrequentAccountRecord();
            raised.useCount = entry.useCount + 1;
            LastArchiveStatus = VmxPut(list, code, raised, WriteMode::Replace);
            if (LastArchiveStatus == ArchiveStatus::Ok)
                LastArchiveStatus = VmxFlush(list);
            // True only when read, write and flush have all succeeded.
            counted = LastArchiveStatus == ArchiveStatus::Ok;
        }
        // Keeps the outcome of the read or write across the unlock, which runs whether they
        // succeeded or not.
        const std::int16_t status = LastArchiveStatus;
        VmxUnlock(list, code);
        LastArchiveStatus = status;
    });
    return counted;
}
