#include "journal/JournalListRows.h"

#include "accounts/AccountNames.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "journal/EntryKinds.h"

namespace {

JournalListRow separatorRow()
{
    JournalListRow row;
    row.separator = true;
    return row;
}

// The first line whose value in `index` is not smaller than `from` (a partial key), unreported.
std::int16_t firstFrom(int index, const QString& from, QString& indexKey, QString& key, JournalLineRecord& line)
{
    const std::int16_t found = VmxGet(JournalArchive.Handle, index, ReadMode::Equal, from, indexKey, key, line);
    if (found == ArchiveStatus::Ok)
        return found;
    return VmxGet(JournalArchive.Handle, index, ReadMode::Next, QString(), indexKey, key, line);
}

} // namespace

JournalListRow JournalListRowOf(const QString& key, const JournalLineRecord& line)
{
    JournalListRow row;
    row.key = key;
    row.entryNumber = line.EntryNumber;
    row.registrationDate = line.RegistrationDate;
    row.documentNumber = line.DocumentNumber;
    row.documentDate = line.DocumentDate;
    row.protocol = line.VatProtocol;
    row.description = line.Description;
    row.debit = line.Debit;
    row.credit = line.Credit;
    row.openItemReference = line.OpenItemReference;
    return row;
}

JournalListRows ListJournalRange(const QString& fromYmd, const QString& toYmd, const QString& kind, int accountReadPosition)
{
    JournalListRows rows;
    OpenJournalArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return rows;
    const bool allKinds = kind == QLatin1String(AllEntryKinds);
    JournalLineRecord& line = JournalArchive.Read;
    QString indexKey, key;
    std::int16_t status = firstFrom(12, fromYmd, indexKey, key, line);
    QString lastEntry = QStringLiteral("0");
    AccountNames accounts = accountReadPosition == 0
        ? AccountNames()
        : AccountNames(CallSite(ArchiveOperation::Read, ArchiveDefs::AccountArchive, accountReadPosition));
    for (; status == ArchiveStatus::Ok; status = VmxGet(JournalArchive.Handle, 12, ReadMode::Next, QString(), indexKey, key, line)) {
        if (!toYmd.isEmpty() && line.RegistrationDate > toYmd)
            break;
        if (!allKinds && line.EntryKind != kind)
            continue;
        if (line.EntryNumber != lastEntry) {
            rows.push_back(separatorRow());
            lastEntry = line.EntryNumber;
        }
        JournalListRow row = JournalListRowOf(key, line);
        const AccountNames::Account& account = accounts.find(line.AccountCode);
        row.accountCode = account.code;
        row.accountName = account.name;
        rows.push_back(std::move(row));
    }
    CloseJournalArchive();
    return rows;
}

JournalListRows ListOpenItemLines(const QString& accountCode)
{
    JournalListRows rows;
    OpenJournalArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return rows;
    JournalLineRecord& line = JournalArchive.Read;
    QString indexKey, key;
    QString lastReference = QStringLiteral("0");
    for (std::int16_t status = firstFrom(10, accountCode, indexKey, key, line);
         status == ArchiveStatus::Ok && line.OpenItemReference.startsWith(accountCode);
         status = VmxGet(JournalArchive.Handle, 10, ReadMode::Next, QString(), indexKey, key, line)) {
        if (line.AccountCode != accountCode)
            continue;
        if (line.OpenItemReference != lastReference) {
            rows.push_back(separatorRow());
            lastReference = line.OpenItemReference;
        }
        JournalListRow row = JournalListRowOf(key, line);
        row.accountCode = accountCode;
        rows.push_back(std::move(row));
    }
    CloseJournalArchive();
    return rows;
}
