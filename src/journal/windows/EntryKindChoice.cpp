/*
 * Lays out the options of `EntryKindOptions` as one button group; a button's id is its index in
 * that table, which `kind` uses to get back to the value.
 */
#include "journal/windows/EntryKindChoice.h"

#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "journal/EntryKinds.h"

#include <QButtonGroup>

namespace {

constexpr double ColumnWidth = 1980, RowHeight = 330, OptionHeight = 255;

} // namespace

EntryKindChoice::EntryKindChoice(QWidget* window, double left, double top, int perRow)
    : QObject(window), m_group(new QButtonGroup(this))
{
    int id = 0;
    for (const EntryKindOption& option : EntryKindOptions) {
        // With three to a row, id 4 lands in the second column of the second row.
        const TwipsRect place{left + (id % perRow) * ColumnWidth, top + (id / perRow) * RowHeight, ColumnWidth - 60, OptionHeight};
        auto* button = MakeControlAt<OptionButton>(window, option.control, place, QString::fromUtf8(option.caption));
        m_group->addButton(button, id++);
    }
    m_group->button(0)->setChecked(true);
    connect(m_group, &QButtonGroup::buttonClicked, this, &EntryKindChoice::clicked);
}

QString EntryKindChoice::kind() const
{
    // No checked button gives -1, read as the first option.
    const int id = m_group->checkedId();
    return QString::fromUtf8(EntryKindOptions[std::size_t(id < 0 ? 0 : id)].kind);
}
