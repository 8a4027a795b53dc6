/*
 * Stores custom balance schemes as keyed records and reads them back by row, by scheme or as a
 * list of names. The functions share one archive handle, so a return added between an opening and
 * its closing would leave the archive open. Keys are built by SchemeRowKey, which gives a typed
 * name and a stored one the same form. Writing and deleting run inside a unit of work; reading
 * does not.
 */
#include "balance/SchemeStorage.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite WriteRow = CallSite(Write, ArchiveDefs::CustomBalanceSchemeArchive, 9201);
constexpr ArchiveCallSite CommitScheme = CallSite(Write, ArchiveDefs::CustomBalanceSchemeArchive, 9202);
constexpr ArchiveCallSite CommitDeletion = CallSite(Delete, ArchiveDefs::CustomBalanceSchemeArchive, 9203);
} // namespace site

constexpr int NameLength = 40;

} // namespace

QString SchemeName(const QString& typed)
{
    // The cut comes before the trim, so leading blanks count towards the 40 characters.
    return typed.left(NameLength).trimmed();
}

QString SchemeRowKey(int row, const QString& name)
{
    // Row 7 of " Bilancio " gives "007Bilancio". The leading zeros keep the digits at a fixed
    // width, which ListSchemeNames relies on to find the name.
    return QStringLiteral("%1").arg(row, 3, 10, QChar(u'0')) + SchemeName(name);
}

QStringList ListSchemeNames()
{
    QStringList names;
    OpenCustomBalanceSchemeArchive();
    CustomBalanceSchemeRecord& record = CustomBalanceSchemeArchive.Read;
    QString indexKey, primaryKey;
    for (;;) {
        const std::int16_t status =
            VmxGet(CustomBalanceSchemeArchive.Handle, 0, ReadMode::Next, QString(), indexKey, primaryKey, record);
        LastArchiveStatus = status;
        // A failed read ends the listing too: a scan stops on any status but 0.
        if (status != ArchiveStatus::Ok)
            break;
        // Dropping the three row digits leaves the name. It comes round again with each further
        // row of the scheme, hence the check for one already listed.
        const QString name = primaryKey.mid(3, NameLength).trimmed();
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    CloseCustomBalanceSchemeArchive();
    return names;
}

bool SchemePresent(const QString& name)
{
    // Row 1 is enough as a test because WriteScheme stores it even when it is given no rows.
    return ReadSchemeRow(name, 1).has_value();
}

std::optional<CustomBalanceSchemeRecord> ReadSchemeRow(const QString& name, int row)
{
    OpenCustomBalanceSchemeArchive();
    CustomBalanceSchemeRecord record;
    QString indexKey, primaryKey;
    const std::int16_t status = VmxGet(CustomBalanceSchemeArchive.Handle, 0, ReadMode::Equal, SchemeRowKey(row, name),
                                       indexKey, primaryKey, record);
    LastArchiveStatus = status;
    CloseCustomBalanceSchemeArchive();
    if (status != ArchiveStatus::Ok)
        return std::nullopt;
    return record;
}

std::vector<std::optional<CustomBalanceSchemeRecord>> ReadScheme(const QString& name)
{
    std::vector<std::optional<CustomBalanceSchemeRecord>> rows(SchemeRowCount + 1);
    OpenCustomBalanceSchemeArchive();
    CustomBalanceSchemeRecord record;
    QString indexKey, primaryKey;
    for (int row = 1; row <= SchemeRowCount; ++row) {
        // A row that cannot be read stays without a value and the loop goes on, so
        // LastArchiveStatus ends up with the status of row 999.
        LastArchiveStatus = VmxGet(CustomBalanceSchemeArchive.Handle, 0, ReadMode::Equal, SchemeRowKey(row, name), indexKey,
                                   primaryKey, record);
        if (LastArchiveStatus == ArchiveStatus::Ok)
            rows[std::size_t(row)] = record;
    }
    CloseCustomBalanceSchemeArchive();
    return rows;
}

std::optional<SchemeItem> ParseSchemeItem(const QString& element)
{
    // "+12345" gives the sign "+" and the code "12345"; a "+" followed by five blanks gives no
    // item.
    const QString code = element.right(5).trimmed();
    if (code.isEmpty())
        return std::nullopt;
    return SchemeItem{element.isEmpty() ? QChar() : element.front(), code};
}

bool WriteScheme(const QString& name, const std::vector<CustomBalanceSchemeRecord>& rows)
{
    OpenCustomBalanceSchemeArchive();
    const bool written = RunUnitOfWork(site::CommitScheme, [&] {
        for (int row = 1; row <= SchemeRowCount; ++row) {
            // Starting from a fresh record means that rows beyond the end of `rows` are written
            // empty, replacing whatever the scheme held there before.
            CustomBalanceSchemeRecord record;
            if (std::size_t(row) <= rows.size()) {
                // Row 1 is element 0 here, whereas ReadScheme returns it as element 1, so its
                // result has to be shifted by one before it is passed in.
                const CustomBalanceSchemeRecord& given = rows[std::size_t(row) - 1];
                record.Description = given.Description;
                record.Formula = given.Formula;
                for (int item = 1; item <= SchemeItemCount; ++item)
                    record.Items[std::size_t(item)] = given.Items[std::size_t(item)];
            }
            if (row == SchemeRowCount)
                record.Formula.clear();  // the editor's scratch cell for checking formulas
            if (!ArchiveCallOk(site::WriteRow, VmxPut(CustomBalanceSchemeArchive.Handle, SchemeRowKey(row, name), record,
                                                      WriteMode::Write)))
                return false;
        }
        return true;
    });
    CloseCustomBalanceSchemeArchive();
    return written;
}

void DeleteScheme(const QString& name)
{
    OpenCustomBalanceSchemeArchive();
    (void)RunUnitOfWork(site::CommitDeletion, [&] {
        // The status of a deletion is noted but not tested, and the work then reports success, so
        // a missing row does not undo the removal of the others.
        for (int row = 1; row <= SchemeRowCount; ++row)
            LastArchiveStatus = VmxDelete(CustomBalanceSchemeArchive.Handle, SchemeRowKey(row, name));
        return true;
    });
    CloseCustomBalanceSchemeArchive();
}
