/*
 * Builds a new company's archives in a given folder, working through a table of definitions and
 * reporting each archive call at its own position. A creation, open, write or close that fails
 * makes its helper return false, and the build stops there with the archives already made left in
 * the folder. Year status and VAT balances get their single record as soon as they are created,
 * while the fixed accounts and the counters follow once the whole table is done. The scheme
 * template is copied last and can't change the result.
 */
#include "company/CompanyArchivesCreation.h"

#include "company/FixedAccounts.h"
#include "company/InitialCounters.h"
#include "core/RunValues.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/ArchiveCall.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/files/OwnFiles.h"


namespace {

using namespace ArchiveOperation;

// Where a new archive is opened and closed to write its records; each record carries its own position.
struct Filling {
    int open;
    int close;
};

// Where the creation's other calls are reported; the archives, the fixed accounts and the
// counters carry theirs in their own tables.
namespace position {
// Positions follow the order of the calls: the year status is created at 658, opened at 659,
// written at 660 and closed at 661.
constexpr Filling YearStatusFilling = {659, 661};
constexpr int YearStatusFirstRecord = 660;
constexpr Filling VatBalanceFilling = {671, 673};
constexpr int VatBalanceFirstRecord = 672;
constexpr Filling ChartFilling = {682, 705};
constexpr int CountersCreated = 706;
constexpr Filling CountersFilling = {707, 769};
} // namespace position

// In the order they are made; the counters come last, with their contents.
const ArchiveAtPosition creations[] = {
    {ArchiveDefs::YearStatusArchive, 658},
    {ArchiveDefs::AccountArchive, 662},
    {ArchiveDefs::SalesVatRegister, 663},
    {ArchiveDefs::PurchaseVatRegister, 664},
    {ArchiveDefs::ReceiptsVatRegister, 665},
    {ArchiveDefs::EntryRowArchive, 666},
    {ArchiveDefs::JournalArchive, 667},
    {ArchiveDefs::AutoEntryTemplateArchive, 668},
    {ArchiveDefs::VatBalanceArchive, 670},
    {ArchiveDefs::CustomerRemittanceSchedule, 679},
    {ArchiveDefs::CustomerBankReceiptSchedule, 680},
    {ArchiveDefs::SupplierSchedule, 681},
    {ArchiveDefs::FrequentAccountsArchive, 6003},
    {ArchiveDefs::ReservedCeArchive, 2338},
    {ArchiveDefs::FixedAssetArchive, 2339},
    {ArchiveDefs::DeferredVatArchive, 4339},
    {ArchiveDefs::CustomBalanceSchemeArchive, 4337},
    {ArchiveDefs::EntryDefaultsArchive, 4338},
    {ArchiveDefs::WithholdingTaxArchive, 2340},
    {ArchiveDefs::BudgetArchive, 21340},
};

// Opens the new archive `name`, writes the one record keyed "1", closes it.
bool writeFirstRecord(const QString& name, const ArchiveDefinition& archive, const Record& record, Filling at,
                      int position)
{
    ArchiveHandle handle = 0;
    if (!ArchiveCallOk(CallSite(Open, archive, at.open), VmxOpen(name, 0, 3, handle)))
        return false;
    const bool written =
        ArchiveCallOk(CallSite(Write, archive, position), VmxPut(handle, QStringLiteral("1"), record, WriteMode::Write));
    // The close stands before `written` so that it runs even after a failed write; the other way
    // round, the short circuit would leave the handle open.
    return ArchiveCallOk(CallSite(Close, archive, at.close), VmxClose(handle)) && written;
}

// Writes the fixed accounts into the chart, which must already have been created under `name`. An
// empty chart is left closed but existing when a write fails at the first account.
bool seedFixedAccounts(const QString& name)
{
    const ArchiveDefinition& chart = ArchiveDefs::AccountArchive;
    ArchiveHandle handle = 0;
    if (!ArchiveCallOk(CallSite(Open, chart, position::ChartFilling.open), VmxOpen(name, 0, 3, handle)))
        return false;
    bool written = true;
    AccountRecord account;
    for (const FixedAccount& fixed : FixedAccounts()) {
        const QString code = QString::fromLatin1(fixed.code);
        FillFixedAccount(fixed, account);
        // Once a write has failed, `written` stays false and the accounts after it are not
        // written, so just the first failure is reported.
        written = written
               && ArchiveCallOk(CallSite(Write, chart, fixed.position), VmxPut(handle, code, account, WriteMode::Write));
    }
    return ArchiveCallOk(CallSite(Close, chart, position::ChartFilling.close), VmxClose(handle)) && written;
}

// Unlike the archives of the table, the counters are created and filled in one go; a failed
// creation skips the open, and no handle is left to close.
bool createCounters(const QString& name)
{
    const ArchiveDefinition& counters = ArchiveDefs::CounterArchive;
    ArchiveHandle handle = 0;
    if (!ArchiveCallOk(CallSite(Create, counters, position::CountersCreated), CreateArchive(name, counters))
        || !ArchiveCallOk(CallSite(Open, counters, position::CountersFilling.open), VmxOpen(name, 0, 3, handle)))
        return false;
    bool written = true;
    CounterRecord counter;
    for (const InitialCounter& initial : InitialCounters()) {
        counter.Value = initial.value;
        // Stops writing at the first failure, as for the fixed accounts, yet still reaches the
        // close below.
        written = written
               && ArchiveCallOk(CallSite(Write, counters, initial.position),
                                VmxPut(handle, QString::fromLatin1(initial.name), counter, WriteMode::Write));
    }
    return ArchiveCallOk(CallSite(Close, counters, position::CountersFilling.close), VmxClose(handle)) && written;
}

// The template's files replace those of the new, empty scheme archive `to`. They are copied beside
// the targets first, so that a failed copy leaves the empty archive whole instead of half replaced.
// A missing template leaves it empty; nothing is reported.
void copySchemeTemplate(const QString& to)
{
    const QString from = ArchiveFullName(ArchiveDefs::CustomBalanceSchemeTemplate);
    const char* const extensions[] = {archive_files::DefinitionExt, archive_files::DataExt, archive_files::LockExt};
    const QString part = QStringLiteral(".part");
    bool copied = true;
    // The three files form one archive, so a failed copy skips the rest and none of them is put in
    // place.
    for (const char* ext : extensions)
        copied = copied && own_files::copyFile(archive_files::filePath(from, ext), archive_files::filePath(to, ext) + part);
    // Each ".part" file is either moved over its target or removed. After a failed copy `copied`
    // is false, so the loop moves nothing and just clears away the parts.
    for (const char* ext : extensions) {
        const QString target = archive_files::filePath(to, ext);
        if (!copied || !own_files::moveFile(target + part, target))
            own_files::removeFile(target + part);
    }
}

} // namespace

QString ArchiveNameIn(const QString& folder, const ArchiveDefinition& archive, const QString& code, const QString& year)
{
    // The full name begins with DataPath, which is cut off by length and replaced with `folder`:
    // if DataPath has 8 characters, the text from the ninth on is kept. `folder` must bring its
    // own final "/", since none is added here.
    return folder + ArchiveFullName(archive, code, year).mid(DataPath.size());
}

// `built` runs once for each of the 20 archives in the table, once after the fixed accounts and
// once after the counters: 22 calls in a complete build. A progress display sized on that number
// must change with the table.
bool BuildCompanyArchives(const QString& folder, const QString& code, const QString& year,
                          const std::function<void()>& built)
{
    const auto name = [&](const ArchiveDefinition& archive) { return ArchiveNameIn(folder, archive, code, year); };
    for (const ArchiveAtPosition& creation : creations) {
        const ArchiveDefinition& archive = creation.archive;
        bool made = ArchiveCallOk(CallSite(Create, archive, creation.position), CreateArchive(name(archive), archive));
        // The definitions are compared by address, so the table has to refer to the ArchiveDefs
        // objects themselves; a copy would match neither case and its archive would stay without
        // its first record.
        if (made && &archive == &ArchiveDefs::YearStatusArchive)
            made = writeFirstRecord(name(archive), archive, YearStatusRecord{}, position::YearStatusFilling,
                                    position::YearStatusFirstRecord);
        else if (made && &archive == &ArchiveDefs::VatBalanceArchive)
            made = writeFirstRecord(name(archive), archive, VatBalanceRecord{}, position::VatBalanceFilling,
                                    position::VatBalanceFirstRecord);
        if (!made)
            return false;
        built();
    }
    // The chart was created empty by the loop above, so this must come after it.
    if (!seedFixedAccounts(name(ArchiveDefs::AccountArchive)))
        return false;
    built();
    if (!createCounters(name(ArchiveDefs::CounterArchive)))
        return false;
    built();
    // Has to follow the loop, which creates the empty scheme archive that the template's files
    // replace.
    copySchemeTemplate(name(ArchiveDefs::CustomBalanceSchemeArchive));
    return true;
}
