#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QPushButton;

namespace sheet {
class SheetModel;
}

// The base of the small dialogs acting on the spreadsheet window's sheet: "OK" (command1) applies
// the dialog and closes it, "&Annulla" (Command2) and Esc close it without change. A value the
// sheet cannot take is told to the user and keeps the dialog open, the sheet unchanged.
class SheetDialog : public ProgramWindow {
protected:
    SheetDialog(const TwipsRect& okPlace, const TwipsRect& cancelPlace);

    // Applies what the dialog shows to the sheet; false keeps the dialog open.
    virtual bool confirm() = 0;

    // The sheet of the open spreadsheet window, or nullptr.
    static sheet::SheetModel* openSheet();
    // Marks the spreadsheet window's sheet as modified when `changed`.
    static void sheetChanged(bool changed);

    // Enter in a field confirms, as "OK" does.
    void keyPressEvent(QKeyEvent* event) override;

    QPushButton* command1;
    QPushButton* Command2;
};
