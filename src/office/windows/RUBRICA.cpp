/*
 * Lists the address book of customers or suppliers and copies the shown lines into a report sheet.
 * The option buttons and the constructor lead to fillList, which rebuilds the whole list;
 * copyToSheet reads the lines back from the list's items instead of from the address book. The
 * column order is therefore shared by the headings, the widths, fillList and copyToSheet, and has
 * to change in all of them together.
 */
#include "office/windows/RUBRICA.h"

#include "core/ScreenPointer.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/sheet/windows/ReportSheet.h"
#include "core/windows/frame/SidePanelPlace.h"
#include "core/windows/focus/CloseOnEscape.h"
#include "office/addressbook/AddressBook.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include <numeric>

namespace {

// Relative widths, one per column; only their proportion counts. They add up to 1050.
constexpr int ColumnWidths[] = {240, 130, 130, 210, 210, 130};

} // namespace

RUBRICA::RUBRICA()
{
    Option1 = MakeControlAt<OptionButton>(this, "Option1", {240, 120, 1400, 285}, QStringLiteral("Clienti"));
    Option2 = MakeControlAt<OptionButton>(this, "Option2", {1800, 120, 1400, 285}, QStringLiteral("Fornitori"));
    Command1 = MakeControlAt<QPushButton>(this, "Command1", {3600, 60, 2520, 405}, QStringLiteral("Copia nel foglio el."));
    XPLV1 = MakeControlAt<QTreeWidget>(this, "XPLV1", {120, 600, 10080, 5760});
    XPLV1->setRootIsDecorated(false);
    XPLV1->setUniformRowHeights(true);
    XPLV1->setAllColumnsShowFocus(true);
    XPLV1->setSelectionBehavior(QAbstractItemView::SelectRows);
    QStringList headings;
    for (const QString& heading : AddressBookHeadings())
        headings << heading;
    XPLV1->setHeaderLabels(headings);
    // The widths are shares of the list's width, less a scroll bar's: at their full size in pixels
    // they would run past the window's edge.
    const int room = XPLV1->width() - 2 * XPLV1->frameWidth()
        - XPLV1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, XPLV1);
    const int total = std::accumulate(std::begin(ColumnWidths), std::end(ColumnWidths), 0);
    // Multiplying before dividing keeps the integer arithmetic useful: with 630 pixels of room the
    // first column gets 240 * 630 / 1050 = 144, whereas 240 / 1050 alone would be 0. Rounding down
    // keeps the sum within the room.
    for (int col = 0; col < int(std::size(ColumnWidths)); ++col)
        XPLV1->header()->resizeSection(col, ColumnWidths[col] * room / total);
    Option1->setChecked(true);
    // Setting the check mark from code does not send clicked, so the first filling is called
    // explicitly at the end of the constructor.
    connect(Option1, &QAbstractButton::clicked, this, &RUBRICA::fillList);
    connect(Option2, &QAbstractButton::clicked, this, &RUBRICA::fillList);
    connect(Command1, &QPushButton::clicked, this, &RUBRICA::copyToSheet);
    CloseOnEscape(this);
    applyDesign(FixedDialogDesign(QStringLiteral("Rubrica"), WindowPlace::MainArea, {0, 0, 10320, 6480}));
    fillList();
}

void RUBRICA::showEvent(QShowEvent* event)
{
    ProgramWindow::showEvent(event);
    // Placed on the first showing only, so a window the user has moved stays there when shown
    // again.
    if (!m_placed)
        MoveToAreaLeftEdgeBesideSidePanel(this);
    m_placed = true;
}

void RUBRICA::fillList()
{
    ShowHourglassPointer();
    // Painting is held back while the list is emptied and refilled, and the items are added in one
    // go. clear deletes the old items; the tree takes over the new ones.
    XPLV1->setUpdatesEnabled(false);
    XPLV1->clear();
    QList<QTreeWidgetItem*> items;
    // "Fornitori" reads with "f"; otherwise the customers are read with "c".
    for (const AddressBookLine& line : ReadAddressBook(Option2->isChecked() ? QStringLiteral("f") : QStringLiteral("c")))
        items << new QTreeWidgetItem(QStringList{line.name, line.phone, line.mobile, line.town, line.address, line.fax});
    XPLV1->addTopLevelItems(items);
    XPLV1->setUpdatesEnabled(true);
    ShowArrowPointer();
}

void RUBRICA::copyToSheet()
{
    ShowHourglassPointer();
    // The sheet gets what the list shows, also when the chart changed since it was filled.
    std::vector<AddressBookLine> lines;
    for (int row = 0; row < XPLV1->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = XPLV1->topLevelItem(row);
        // The texts go in by position, so columns 0 to 5 must follow the member order of
        // AddressBookLine.
        lines.push_back({item->text(0), item->text(1), item->text(2), item->text(3), item->text(4), item->text(5)});
    }
    ShowArrowPointer();
    // The lambda refers to the local lines, so the sheet must be filled before this method
    // returns. An empty list passes on no lines.
    RunSheetReport({[&lines](sheet::SheetModel& sheet) { FillAddressBookSheet(lines, sheet); }});
}
