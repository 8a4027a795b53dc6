#pragma once

#include "core/windows/frame/ProgramWindow.h"

class EditField;
class F1Book1;
class QComboBox;
class QFrame;
class QToolBar;

// "Foglio elettronico": the program's spreadsheet, a child window of the main window holding the
// sheet control with a toolbar, the zoom list, the box of the sheet's name and a panel of border
// buttons. The user types, formats, sorts, saves, opens and prints sheets in it.
class Foglio : public ProgramWindow {
    Q_OBJECT
public:
    Foglio();

    // 1 while the grid lines show (and print), while the border panel shows, and once the user has
    // changed the sheet.
    int GridShown = 1;
    int BorderPanelShown = 0;
    int SheetModified = 0;

    F1Book1* book() const { return Book; }

    // Border button `index`: the side lines of the selection.
    void setSelectionBorders(int index);
    // A report's name for the sheet: into the name box, as the workbook's title and, when the
    // sheet can take it, as the sheet's name (a name it cannot take is passed over in silence).
    void nameSheet(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolbar();
    void buildBorderPanel();
    void applyNameBox();
    void focusSheet();
    void markModified(bool changed);
    bool mayLeaveUnsaved();

    void ClearSheet();
    void OpenWorkbookFile();
    void SaveSheetAs();
    void SortSelection(int direction);
    void FillSelectionWithColour();
    void ToggleGrid();
    void ToggleBorderPanel();
    void LookUpAccountIntoCell();

    QToolBar* Toolbar1;
    QComboBox* Combo1;
    EditField* TEXT1;
    QFrame* Frame1;
    F1Book1* Book;
};

// The spreadsheet window while it is open (the program has at most one), else nullptr.
Foglio* SpreadsheetWindow();
