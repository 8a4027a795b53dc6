/*
 * Copies what is still open in the previous year into the chosen year: journal lines whose groups
 * do not balance, and due dates without a settlement date. The previous year is read through
 * handles of its own, while writes go through the program-wide archives and their Write buffers.
 * Locks are taken first; then one unit of work checks the year's mark, gathers the keys, appends
 * the lines, appends the due dates and sets the mark last. Each helper returns false on failure,
 * which ends the unit, so the mark and the copied records stand or fall together.
 */
#include "yearend/OpenItemsTransfer.h"

#include "accounts/ChartScan.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/counters/NumberedAppends.h"
#include "core/counters/PostingLock.h"
#include "core/duedates/NumberedAppend.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/money/Money.h"
#include "journal/book/JournalBook.h"
#include "yearend/OtherYear.h"

#include <QHash>

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadStatus = CallSite(Read, ArchiveDefs::YearStatusArchive, 5700);
constexpr ArchiveCallSite OpenPreviousJournal = CallSite(Open, ArchiveDefs::JournalArchive, 5701);
constexpr ArchiveCallSite OpenPreviousCounters = CallSite(Open, ArchiveDefs::CounterArchive, 5702);
constexpr ArchiveCallSite OpenPreviousRemittances = CallSite(Open, ArchiveDefs::CustomerRemittanceSchedule, 5703);
constexpr ArchiveCallSite OpenPreviousSupplierDues = CallSite(Open, ArchiveDefs::SupplierSchedule, 5704);
constexpr ArchiveCallSite LocksRefused = CallSite(Read, ArchiveDefs::CounterArchive, 5705);
constexpr ArchiveCallSite ReadChart = CallSite(Read, ArchiveDefs::AccountArchive, 5706);
constexpr ArchiveCallSite ReadPreviousJournal = CallSite(Read, ArchiveDefs::JournalArchive, 5707);
constexpr ArchiveCallSite ReadOldLine = CallSite(Read, ArchiveDefs::JournalArchive, 5708);
constexpr CounterPositions JournalCounter = {5709, 5710};
constexpr ArchiveCallSite InsertLine = CallSite(Write, ArchiveDefs::JournalArchive, 5711);
constexpr ArchiveCallSite ReadPreviousRemittances = CallSite(Read, ArchiveDefs::CustomerRemittanceSchedule, 5712);
constexpr ArchiveCallSite ReadPreviousSupplierDues = CallSite(Read, ArchiveDefs::SupplierSchedule, 5713);
constexpr ArchiveCallSite WriteStatus = CallSite(Write, ArchiveDefs::YearStatusArchive, 5714);
constexpr ArchiveCallSite Commit = CallSite(Write, ArchiveDefs::JournalArchive, 5715);
constexpr ArchiveCallSite FixEntryNumber = CallSite(Write, ArchiveDefs::JournalArchive, 5716);
// Only the position of this site is used, and both schedules opened for the chosen year share it.
constexpr ArchiveCallSite OpenSchedule = CallSite(Open, ArchiveDefs::CustomerRemittanceSchedule, 5717);
} // namespace site

// The counter named here is both the one TransferOpenItems locks and the one the appends advance,
// so the lock and the numbering cannot drift apart.
const NumberedAppendSite RemittanceDue = {QStringLiteral("scaclird"), ArchiveDefs::CustomerRemittanceSchedule.Number,
                                          {5720, 5721, 5722}};
const NumberedAppendSite SupplierDue = {QStringLiteral("scafornrd"), ArchiveDefs::SupplierSchedule.Number,
                                        {5723, 5724, 5725}};

// The keys of the lines a group carries, in the order of the scan.
using Keys = std::vector<QString>;

// The chosen year's accounts whose lines make open items: customers, suppliers, agents.
bool readPartyAccounts(QHash<QString, bool>& parties)
{
    // Just one member is asked for, as the callback looks at nothing but the level besides the
    // key.
    static constexpr int Members[] = {7};
    const std::int16_t status = ScanChart(0, QString(), [&](const QString& code, const AccountRecord& account) {
        // Other accounts are stored as false. The journal scan therefore treats an account of
        // another level and one absent from the chart alike: neither takes part in a group.
        parties.insert(code, account.Level == QLatin1String("c") || account.Level == QLatin1String("f")
                                 || account.Level == QLatin1String("ag"));
        return true;
    }, Members);
    // NotFound is how a scan that ran to its end finishes, so an empty chart also counts as
    // success and simply yields no parties.
    return status == ArchiveStatus::NotFound || ArchiveCallOk(site::ReadChart, status);
}

// The lines to carry: every line of a group whose party lines do not balance. The whole previous
// journal is read first, so the carrying reads nothing the scan still needs.
bool openItemLines(ArchiveHandle journal, const QHash<QString, bool>& parties, Keys& carried)
{
    // Four members for the four fields used below: account, debit, credit and reference. The full
    // line is read later, by key, in carryLines.
    static constexpr int Members[] = {5, 6, 7, 10};
    JournalLineRecord line;
    QString reference;
    bool first = true;
    FourDecimalAmount balance;
    Keys group;
    const auto closeGroup = [&] {
        // A group with debits of 100 and credits of 60 leaves 40, so all its lines are carried,
        // the partial payment included. With 100 against 100 nothing is carried.
        if (!balance.isZero())
            carried.insert(carried.end(), group.begin(), group.end());
        balance = {};
        group.clear();
    };
    const std::int16_t status = VmxScan(journal, 10, QStringLiteral("0"), line, [&](const QString& key) {
        // The look-up of "0" stands on a line referenced "0" itself; the reads follow it.
        if (std::exchange(first, false) && line.OpenItemReference == QLatin1String("0"))
            return true;
        // The scan runs in reference order, so a changed reference means the group before is
        // complete. On the first line the group is still empty and its balance zero, so closing it
        // does nothing.
        if (line.OpenItemReference != reference) {
            closeGroup();
            reference = line.OpenItemReference;
        }
        // Counterpart lines, such as sales or VAT, are neither summed nor carried. With them a
        // whole entry would balance to zero and hide the open item.
        if (parties.value(line.AccountCode, false)) {
            // Each amount is brought to four decimals before it is summed. In plain doubles 0.1 +
            // 0.2 - 0.3 leaves a tiny remainder, and a settled group would look open.
            balance += FourDecimalAmount::fromDouble(line.Debit) - FourDecimalAmount::fromDouble(line.Credit);
            group.push_back(key);
        }
        return true;
    }, Members);
    // No further reference follows the last group, so it has to be closed here or its lines would
    // be lost.
    closeGroup();
    return status == ArchiveStatus::NotFound || ArchiveCallOk(site::ReadPreviousJournal, status);
}

// The value a counter of the chosen year stands at; 0 when it cannot be read (the advance then reports).
std::int32_t counterValue(const QString& name)
{
    CounterRecord counter;
    QString indexKey, primaryKey;
    return VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, name, indexKey, primaryKey, counter) == ArchiveStatus::Ok
             ? counter.Value
             : 0;
}

// Each line an entry of its own under the chosen year's next "mc", numbered by its own key.
bool carryLines(ArchiveHandle journal, const Keys& keys)
{
    // The old line is read straight into the chosen year's write buffer, from which it is then
    // appended. Members not changed below therefore pass over as they were.
    JournalLineRecord& line = JournalArchive.Write;
    for (const QString& key : keys) {
        QString indexKey, primaryKey;
        if (!ArchiveCallOk(site::ReadOldLine, VmxGet(journal, 0, ReadMode::Equal, key, indexKey, primaryKey, line)))
            return false;
        line.Reserved16.clear();
        // The key the line is likely to get; a key in use already moves it on, and it is put right.
        const int expected = counterValue(QStringLiteral("mc")) + 1;
        line.EntryNumber = QString::number(expected);
        const std::int32_t value = AppendJournalLine(site::JournalCounter);
        // The append returns 0 on failure. IoError stands in when the last status is 0 as well, so
        // a failed append cannot be taken for a success.
        if (!ArchiveCallOk(site::InsertLine, value == 0 ? (LastArchiveStatus ? LastArchiveStatus : ArchiveStatus::IoError)
                                                        : ArchiveStatus::Ok))
            return false;
        // With "mc" at 41 the line is written with entry number 42. If key 42 is taken and the
        // append ends on 43, the record under key 43 is rewritten so that its entry number agrees
        // with its key.
        if (value != expected) {
            line.EntryNumber = QString::number(value);
            if (!ArchiveCallOk(site::FixEntryNumber, VmxPut(JournalArchive.Handle, EightDigitKey(value), line, WriteMode::Replace)))
                return false;
        }
    }
    return true;
}

// The unsettled due dates of a previous year's schedule, appended to the chosen year's.
template <class R>
bool carryDueDates(ArchiveHandle previous, ArchiveSlot<R>& slot, const NumberedAppendSite& numbering,
                   const ArchiveCallSite& read, int& carried)
{
    // Open records are collected whole, which is why this scan names no members, and they are
    // appended only after the scan has ended.
    std::vector<R> open;
    R due;
    const std::int16_t status = VmxScan(previous, 0, QString(), due, [&](const QString&) {
        if (due.SettlementDate.isEmpty())
            open.push_back(due);
        return true;
    });
    // Reaching the end of the schedule gives NotFound, which is no failure; other statuses go
    // through ArchiveCallOk and are reported at the caller's site.
    if (status != ArchiveStatus::NotFound && !ArchiveCallOk(read, status))
        return false;
    for (const R& record : open) {
        // The buffer is program-wide and still holds the record written before, so it is blanked
        // first. A member not named below then stays at its default instead of repeating an old
        // value.
        slot.Write = R{};
        slot.Write.DocumentReference = record.DocumentReference;
        slot.Write.DocumentDate = record.DocumentDate;
        slot.Write.AccountCode = record.AccountCode;
        slot.Write.Amount = record.Amount;
        slot.Write.DueDate = record.DueDate;
        slot.Write.SettlementDate = record.SettlementDate;
        slot.Write.AccountAndDueDate = record.AccountAndDueDate;
        // The two schedules have different record types. The choice is made at compile time,
        // because each branch names members taken from its own type.
        if constexpr (std::is_same_v<R, SupplierDueRecord>) {
            slot.Write.PaymentKind = record.PaymentKind;
            slot.Write.Reserved9 = record.Reserved9;
        } else {
            slot.Write.Reserved8 = record.Reserved8;
        }
        if (!AppendNumberedDueDate(slot, numbering))
            return false;
        ++carried;
    }
    return true;
}

} // namespace

OpenItemsTransferOutcome OpenItemsTransferRefusal()
{
    using enum OpenItemsTransferOutcome;
    if (!YearExists(PreviousYear()))
        return NoPreviousYear;
    // This answer holds no lock and may be out of date by the time the user confirms, so
    // TransferOpenItems tests both conditions again. A status that cannot be read does not count
    // as a refusal here.
    YearStatusRecord status;
    if (ReadYearStatus(YearStatusArchive.Handle, status, site::ReadStatus) && status.OpenItemsTransferred == YearStepDone)
        return AlreadyDone;
    return Transferred;
}

OpenItemsTransferOutcome TransferOpenItems(OpenItemsTransferCounts* counts)
{
    using enum OpenItemsTransferOutcome;
    const QString previous = PreviousYear();
    if (!YearExists(previous))
        return NoPreviousYear;
    // Declared outside the locked block, so these handles stay open until the locks are gone and
    // close by themselves on every return.
    OtherYearArchive counters(ArchiveDefs::CounterArchive, previous);
    OtherYearArchive journal(ArchiveDefs::JournalArchive, previous);
    OtherYearArchive remittances(ArchiveDefs::CustomerRemittanceSchedule, previous);
    OtherYearArchive supplierDues(ArchiveDefs::SupplierSchedule, previous);
    // The chain stops at the first archive that does not open, so one failure gives one report.
    if (!counters.open(site::OpenPreviousCounters) || !journal.open(site::OpenPreviousJournal)
        || !remittances.open(site::OpenPreviousRemittances) || !supplierDues.open(site::OpenPreviousSupplierDues))
        return Failed;
    KeepArchiveOpen(ArchiveDefs::JournalArchive);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return Failed;
    OpenArchive(ArchiveDefs::CustomerRemittanceSchedule, site::OpenSchedule.position);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return Failed;
    OpenArchive(ArchiveDefs::SupplierSchedule, site::OpenSchedule.position);
    if (LastArchiveStatus != ArchiveStatus::Ok) {
        // The customer schedule was opened just above and has no owner that closes it, so this
        // early return must do so.
        CloseCustomerRemittanceSchedule();
        return Failed;
    }

    OpenItemsTransferOutcome outcome = Failed;
    {
        // The older year's postings are held first, then the chosen year's and its due-date counters.
        const PostingLock previousPosting(QString(), counters.handle());
        // A PostingLock asks for its lock as it is constructed. The optional delays that until the
        // older year's lock is held, which keeps the order of locking.
        std::optional<PostingLock> posting;
        if (previousPosting.acquired())
            posting.emplace();
        // Evaluation from left to right fixes the order of the locks, and nothing further is
        // requested after a refusal.
        const bool locked = posting && posting->acquired() && LockCounter(RemittanceDue.counter)
                         && LockCounter(SupplierDue.counter);
        if (!locked) {
            ReportArchiveError(site::LocksRefused);
        } else {
            OpenItemsTransferCounts carried;
            bool refused = false;
            // The unit writes the chosen year's journal, counters, both schedules and year
            // status, and reads the previous year's journal and schedules and the chart: well
            // within the archives a unit may hold.
            const bool done = RunUnitOfWork(site::Commit, [&] {
                // Should the unit run this body again, counts and refusal from the abandoned run
                // must not remain, since carryDueDates adds to what it finds.
                carried = {};
                refused = false;
                YearStatusRecord status;
                if (!ReadYearStatus(YearStatusArchive.Handle, status, site::ReadStatus))
                    return false;
                // Read under the locks, this is the test that counts. It keeps a second transfer
                // from entering the same items twice, and the flag tells this false return from a
                // failure.
                if (status.OpenItemsTransferred == YearStepDone) {
                    refused = true;
                    return false;
                }
                QHash<QString, bool> parties;
                Keys keys;
                // The order matters: the party accounts decide which lines form groups, and the
                // list of keys must be complete before the first line is written.
                if (!NoteEarlierJournalBook() || !readPartyAccounts(parties) || !openItemLines(journal.handle(), parties, keys)
                    || !carryLines(journal.handle(), keys) || !NoteJournalLinesRegistered())
                    return false;
                // carryLines succeeds only when every key has been written, so the size of the
                // list is the number of lines carried.
                carried.lines = int(keys.size());
                if (!carryDueDates(remittances.handle(), CustomerRemittanceSchedule, RemittanceDue,
                                   site::ReadPreviousRemittances, carried.customerDueDates)
                    || !carryDueDates(supplierDues.handle(), SupplierSchedule, SupplierDue, site::ReadPreviousSupplierDues,
                                      carried.supplierDueDates))
                    return false;
                status.OpenItemsTransferred = YearStepDone;
                return WriteYearStatus(YearStatusArchive.Handle, status, site::WriteStatus);
            });
            outcome = done ? Transferred : refused ? AlreadyDone : Failed;
            // The caller's counts are touched only after success; on a refusal or failure they
            // keep what they held.
            if (done && counts)
                *counts = carried;
        }
        // The due-date counters are released after the unit has ended, in the reverse order of
        // their locking, and before the posting locks go at the end of the block.
        UnlockCounter(SupplierDue.counter);
        UnlockCounter(RemittanceDue.counter);
    }
    CloseSupplierSchedule();
    CloseCustomerRemittanceSchedule();
    return outcome;
}
