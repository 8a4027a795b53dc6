#pragma once

#include "core/dialogs/RememberedFolder.h"
#include "core/sheet/SheetModel.h"

#include <QWidget>

#include <set>

struct FileDialogRequest;
class QModelIndex;
class QTableView;
class SheetTableModel;

// The spreadsheet control of the spreadsheet window: the sheet model shown in a table view. The
// sheet's own operations are reached through sheet() under their role names; the control adds
// those that need the desktop: clipboard, files, printing. Operations report a failure by their
// result, never by throwing.
class F1Book1 : public QWidget {
    Q_OBJECT
public:
    explicit F1Book1(QWidget* parent = nullptr);

    sheet::SheetModel& sheet() { return m_sheet; }
    const sheet::SheetModel& sheet() const { return m_sheet; }
    QTableView* view() const { return m_view; }

    bool cutSelectionToClipboard();
    bool copySelectionToClipboard();
    bool pasteFromClipboard();

    // `type` comes back as 4, the workbook type the program asks for when it saves.
    bool readWorkbook(const QString& path, int& type);
    // Saves to the path the user chose, followed as named.
    bool saveWorkbook(const QString& path, int type);

    // The system's dialogs for the sheet; false when the user cancels them. The font dialog starts
    // from the active cell's font and sets the selection's; the file dialogs offer workbooks
    // (".xlsx"), starting in the folder of the last workbook chosen, and the save dialog proposes
    // `path` as the file name and gives back the type (4) with the chosen path.
    bool showFontDialog();
    bool showOpenWorkbookDialog(const QString& title, QString& path);
    bool showSaveWorkbookDialog(const QString& title, QString& path, int& type);

    // Ends the typing in a cell, keeping what was typed, as a command from outside the cells does
    // before it acts on the sheet.
    void finishEditing();
    // The view after a workbook was read: headings shown, the sheet from its top-left corner.
    void restoreView();
    // The caption shown above column `col` (from 1) instead of its letters.
    void setColumnHeadingText(int col, const QString& text);
    // Lays the used range out on pages and prints it, after the printer dialog when asked.
    bool printWorkbook(bool showPrinterDialog);

signals:
    // The user changed the sheet (typing, deleting, cutting, pasting); reports filling the sheet
    // through its operations do not raise it.
    void sheetChanged();
    // A mouse button went down on the cells: button 1 left, 2 right, 4 middle; shift 1, 2 Ctrl,
    // 4 Alt; x and y in twips from the sheet's corner.
    void sheetMouseDown(int button, int shift, double x, double y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void editAgain(const QModelIndex& index, const QString& typed);
    void applySizes();
    void applySelection();
    void takeViewSelection();
    bool chooseWorkbook(FileDialogRequest& request, QString& path);

    sheet::SheetModel m_sheet;
    SheetTableModel* m_model = nullptr;
    QTableView* m_view = nullptr;
    std::set<int> m_customColumns;
    std::set<int> m_customRows;
    bool m_syncing = false;
    RememberedFolder m_workbookFolder;
};
