/*
 * The common part of the picker windows: it builds the list, places the window and handles the
 * choice. A derived class passes its lines to fill and turns a chosen line into the answer. The
 * caller reads that answer from PickedSearchText once the window has closed.
 */
#include "accounts/windows/PickerWindow.h"

#include "core/SearchTexts.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/KeyCodes.h"
#include "core/windows/lists/ListControl.h"

#include <QApplication>

PickerWindow::PickerWindow(const TwipsRect& client, const TwipsRect& list)
{
    setWindowFlags(Qt::Tool);
    List1 = MakeControlAt<ListControl>(this, "List1", list);
    List1->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    connect(List1, &ListControl::ListChoose, this, &PickerWindow::choose);
    connect(List1, &ListControl::ListKeyEvent, this, &PickerWindow::listKey);
    // A blank title: an empty one would show the program's name.
    applyDesign({.title = QStringLiteral(" "), .place = WindowPlace::Free, .size = client, .fixedSize = true});
    // Below the field that opens it, where the eye already is.
    if (const QWidget* field = QApplication::focusWidget())
        move(field->mapToGlobal(QPoint(0, field->height())));
    PickedSearchText.clear();
}

void PickerWindow::fill(const QStringList& lines, int selected)
{
    List1->ListBeginUpdate();
    for (const QString& line : lines)
        List1->ListAddItem(line);
    List1->ListEndUpdate();
    // The selection comes after the lines are in. An index of -1, or one past the end, leaves the
    // list without a selection.
    if (selected >= 0 && selected < List1->ListCount())
        List1->setListSelectedIndex(selected);
    List1->setFocus();
}

void PickerWindow::choose()
{
    const int selected = List1->ListSelectedIndex();
    // With no line selected the text stays as the constructor emptied it, and the window still
    // closes.
    if (selected >= 0)
        PickedSearchText = answer(List1->ListItemText(selected));
    close();
}

void PickerWindow::listKey(int& keyCode)
{
    if (keyCode == KeyCode::Enter) {
        // The key is marked as used before the window closes, so it is not handled further.
        keyCode = KeyCode::None;
        choose();
    } else if (keyCode == KeyCode::Escape) {
        keyCode = KeyCode::None;
        PickedSearchText.clear();
        close();
    }
}
