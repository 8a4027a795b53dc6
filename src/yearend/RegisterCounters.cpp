/*
 * Reads the register counters for display and stores changed values only if nobody has moved them
 * meanwhile. The value shown at loading travels back with each change and is compared under lock
 * with the current one. Storing is all or nothing: one moved counter or one failure cancels the
 * other changes as well.
 */
#include "yearend/RegisterCounters.h"

#include "core/archives/ProgramArchives.h"
#include "core/counters/Counters.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadCounter = CallSite(Read, ArchiveDefs::CounterArchive, 5800);
constexpr ArchiveCallSite LockCounter = CallSite(Read, ArchiveDefs::CounterArchive, 5801);
constexpr ArchiveCallSite ReadLocked = CallSite(Read, ArchiveDefs::CounterArchive, 5802);
constexpr ArchiveCallSite WriteCounter = CallSite(Write, ArchiveDefs::CounterArchive, 5803);
constexpr ArchiveCallSite Commit = CallSite(Write, ArchiveDefs::CounterArchive, 5804);
} // namespace site

bool read(const QString& name, CounterRecord& counter, const ArchiveCallSite& at)
{
    QString indexKey, primaryKey;
    return ArchiveCallOk(at, VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, name, indexKey, primaryKey, counter));
}

CounterRecord readShown(const QString& name)
{
    CounterRecord counter;
    // A counter that cannot be read is reported and shown blank, with value 0 and empty text, and
    // the remaining ones are still read.
    if (!read(name, counter, site::ReadCounter))
        counter = CounterRecord{};
    return counter;
}

QString numbered(const char* prefix, std::size_t index)
{
    // Indexes count from 0 and names from 1: "co" with index 0 gives "co1", with index 8 "co9".
    return QLatin1String(prefix) + QString::number(index + 1);
}

} // namespace

RegisterCounterValues ReadRegisterCounters()
{
    RegisterCounterValues values;
    values.journalBookPrinted = readShown(QStringLiteral("giornale")).Text;
    for (std::size_t i = 0; i < 9; ++i)
        values.takings[i] = readShown(numbered("co", i)).Value;
    for (std::size_t i = 0; i < 9; ++i)
        values.protocol[i] = readShown(numbered("prot", i)).Value;
    for (std::size_t i = 0; i < 9; ++i)
        values.purchasePrinted[i] = readShown(numbered("regia", i)).Text;
    for (std::size_t i = 0; i < 9; ++i)
        values.salesPrinted[i] = readShown(numbered("regiv", i)).Text;
    return values;
}

RegisterCountersStored StoreRegisterCounters(const std::vector<RegisterCounterChange>& changes)
{
    RegisterCountersStored result;
    std::vector<QString> locked;
    bool lockedAll = true;
    // Locked in a fixed order, as every copy locks them, before the unit: waits hold nothing.
    for (const RegisterCounterChange& change : changes) {
        // The first refusal ends the loop, and only names already in the list are released at the
        // end.
        if (!::LockCounter(change.counter)) {
            ReportArchiveError(site::LockCounter);
            lockedAll = false;
            break;
        }
        locked.push_back(change.counter);
    }
    if (lockedAll) {
        result.stored = RunUnitOfWork(site::Commit, [&] {
            result.moved.clear();
            for (const RegisterCounterChange& change : changes) {
                CounterRecord& counter = CounterArchive.Read;
                if (!read(change.counter, counter, site::ReadLocked))
                    return false;
                // If 12 was loaded and 15 is wanted but the counter now stands at 13, it is noted
                // as moved with 13. The loop goes on, so the caller learns of the other moved
                // counters too.
                if (counter.Value != change.loaded) {
                    result.moved.emplace_back(change.counter, counter.Value);
                    continue;
                }
                // Only the value changes; the text just read under the lock is written back as it
                // stands.
                counter.Value = change.wanted;
                CounterArchive.Write = counter;
                if (!ArchiveCallOk(site::WriteCounter,
                                   VmxPut(CounterArchive.Handle, change.counter, CounterArchive.Write, WriteMode::Write)))
                    return false;
            }
            // False when a counter has moved, which makes the unit drop the values already written
            // for the others.
            return result.moved.empty();
        });
    }
    // Released only after the unit has ended, so no other copy can change a counter between the
    // comparison and the commit.
    for (const QString& name : locked)
        UnlockCounter(name);
    return result;
}
