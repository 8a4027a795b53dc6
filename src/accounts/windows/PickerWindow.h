#pragma once

#include "core/windows/frame/ProgramWindow.h"

class ListControl;

// A picker: a small modal tool window without a title holding one list in Courier New, shown
// below the field that opens it. Choosing a
// line (a double click or Enter) answers it in PickedSearchText and closes; Esc, the close box
// or Enter with no line selected answer nothing. PickedSearchText is emptied as the window opens.
class PickerWindow : public ProgramWindow {
    Q_OBJECT
protected:
    PickerWindow(const TwipsRect& client, const TwipsRect& list);

    // Fills the list with stored lines ("&" doubled) and selects line `selected` (-1: none).
    void fill(const QStringList& lines, int selected);

    // The answer of a chosen line (its stored text).
    virtual QString answer(const QString& line) = 0;

    ListControl* List1;

private:
    void choose();
    void listKey(int& keyCode);
};
