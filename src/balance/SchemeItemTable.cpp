/*
 * Keeps the signed account items of a scheme being edited and turns them into list text, cell
 * summaries and stored elements. The table is a vector indexed by scheme row number; inserting and
 * deleting must leave its length unchanged, because rows are reached without a bounds check. Names
 * come from the account archive, which has to be open when a row is loaded.
 */
#include "balance/SchemeItemTable.h"

#include "core/archives/ProgramArchives.h"
#include "core/records/AccountRecord.h"

#include <QStringList>

namespace {

constexpr int NameField = 30;

} // namespace

QString EditedSchemeItem::shown() const
{
    if (empty())
        return QString();
    // leftJustified pads but does not cut, so left() shortens a long name first; the result is 32
    // characters long.
    return QString(sign) + u' ' + name.left(NameField).leftJustified(NameField, u' ');
}

SchemeItemTable::SchemeItemTable() : m_rows(SchemeRowCount + 1) {}

void SchemeItemTable::clear()
{
    for (auto& row : m_rows)
        row.clear();
}

void SchemeItemTable::insertRows(int row, int count)
{
    for (int n = 0; n < count; ++n) {
        // With row 5 and count 2, old row 5 ends up at 7 and old rows 998 and 999 are lost.
        m_rows.insert(m_rows.begin() + row, std::vector<EditedSchemeItem>());
        m_rows.pop_back();
    }
}

void SchemeItemTable::deleteRow(int row)
{
    m_rows.erase(m_rows.begin() + row);
    m_rows.emplace_back();
}

bool SchemeItemTable::lastRowsHoldItems(int count) const
{
    // For a count of 2 this looks at rows 998 and 999, the ones insertRows would push out.
    for (int row = SchemeRowCount - count + 1; row <= SchemeRowCount; ++row)
        for (const EditedSchemeItem& item : m_rows[std::size_t(row)])
            if (!item.empty())
                return true;
    return false;
}

std::array<QString, 51> SchemeItemTable::storedItems(int row) const
{
    std::array<QString, 51> stored;
    const auto& items = m_rows[std::size_t(row)];
    // Gaps survive: item 0 goes to element 1 and item 2 to element 3 even when item 1 is empty.
    for (std::size_t element = 0; element < items.size() && element < SchemeItemCount; ++element)
        if (!items[element].empty() && !items[element].code.isEmpty())
            stored[element + 1] = QString(items[element].sign) + items[element].code;
    return stored;
}

QString SchemeItemTable::loadedSummary(int row) const
{
    QString summary;
    for (const EditedSchemeItem& item : m_rows[std::size_t(row)])
        summary += item.shown().trimmed() + u' ';
    return summary;
}

bool SchemeItemTable::lookUp(const QString& code, QString& name) const
{
    AccountRecord account;
    QString indexKey, primaryKey;
    if (VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, account) != ArchiveStatus::Ok)
        return false;
    name = account.Name;
    return true;
}

QString EditedSummary(const std::vector<EditedSchemeItem>& items)
{
    QStringList shown;
    for (const EditedSchemeItem& item : items) {
        if (shown.size() == 3)
            break;
        if (!item.empty())
            shown += item.shown().trimmed();
    }
    return shown.join(u' ');
}
