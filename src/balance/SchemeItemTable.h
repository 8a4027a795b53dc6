#pragma once

#include "balance/SchemeStorage.h"

#include <QChar>
#include <QString>

#include <array>
#include <vector>

// An item of a scheme row in the editor: its sign, the account the user picked and the account's
// name. An item whose account is no longer in the chart keeps its sign, with no code and no name,
// and is dropped when the scheme is registered again.
struct EditedSchemeItem {
    QChar sign;  // null: an empty element
    QString code;
    QString name;

    bool empty() const { return sign.isNull(); }
    // As the row's list shows it: the sign, a blank and the name in a field of 30 characters.
    QString shown() const;
};

// The items of the 999 rows of a scheme as the editor keeps them, row n being scheme row n.
class SchemeItemTable {
public:
    SchemeItemTable();

    const std::vector<EditedSchemeItem>& row(int row) const { return m_rows[std::size_t(row)]; }
    void setRow(int row, std::vector<EditedSchemeItem> items) { m_rows[std::size_t(row)] = std::move(items); }
    void clear();

    // `count` empty rows at `row`: the rows below move down, the last ones drop off the end.
    void insertRows(int row, int count);
    // Row `row` goes: the rows below move up, and the last row is empty.
    void deleteRow(int row);
    // Whether any of the last `count` rows holds an item.
    bool lastRowsHoldItems(int count) const;

    // The row's items as stored: elements 1 to 50, each "+" or "-" and the account's code; an item
    // without an account leaves its element empty.
    std::array<QString, 51> storedItems(int row) const;

    // Fills the row from a stored record: an item keeps its element; an account the open chart
    // lacks gives an item without a name, and `missing` is called once for each.
    template <class Missing>
    void load(int row, const CustomBalanceSchemeRecord& record, Missing missing);

    // The text of cell C for a loaded row: each item's text stripped, followed by a blank.
    QString loadedSummary(int row) const;

private:
    bool lookUp(const QString& code, QString& name) const;

    std::vector<std::vector<EditedSchemeItem>> m_rows;  // rows 0 to 999, row 0 unused
};

// The text of cell C for a row edited in the window: its first three items only.
QString EditedSummary(const std::vector<EditedSchemeItem>& items);

template <class Missing>
void SchemeItemTable::load(int row, const CustomBalanceSchemeRecord& record, Missing missing)
{
    std::vector<EditedSchemeItem> items(SchemeItemCount);
    for (int element = 1; element <= SchemeItemCount; ++element) {
        const std::optional<SchemeItem> item = ParseSchemeItem(record.Items[std::size_t(element)]);
        if (!item)
            continue;
        EditedSchemeItem& edited = items[std::size_t(element - 1)];
        edited.sign = item->sign;
        if (lookUp(item->code, edited.name)) {
            edited.code = item->code;
        } else {
            missing();
        }
    }
    while (!items.empty() && items.back().empty())
        items.pop_back();
    setRow(row, std::move(items));
}
