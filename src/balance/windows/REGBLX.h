#pragma once

#include "balance/SchemeItemTable.h"
#include "core/windows/frame/ProgramWindow.h"

class F1Book1;
class ListControl;
class OptionButton;
class QComboBox;
class QLabel;
class QPushButton;

namespace sheet {
class SheetModel;
}

// "Registrazione schema bilancio": the user lays out a custom balance scheme in a grid (column A
// the descriptions, B the formulas, C the summary of each row's accounts), takes accounts of the
// chart into a row with "+" or "-", and registers the scheme whole or deletes it.
class REGBLX : public ProgramWindow {
    Q_OBJECT
public:
    REGBLX();

    void LoadScheme();
    void AddItem(QChar sign);
    void RemoveItem();
    void InsertRow();
    void DeleteRow();
    void InsertCompanyHeading();
    void RegisterScheme();
    void DeleteSchemeAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    sheet::SheetModel& grid();
    void ListAccounts(const QStringList& levels);
    void ClearGrid();
    void ShowRowItems(int row);
    void StoreRowItemsFromList();
    void ResetEditor();
    void SelectionMoved();
    // The active row, when the first selected range covers one row; 0 otherwise.
    int SingleSelectedRow();
    // Whether the last `count` rows of the grid hold anything that an insertion would push out.
    bool LastRowsInUse(int count);
    // What cell B of the row holds as a formula: its formula, or else its content as typed.
    QString RowFormula(int row);

    QComboBox* combo1;
    QPushButton* command10;
    F1Book1* F1Book2;
    OptionButton* Option1;
    OptionButton* Option2;
    OptionButton* Option3;
    OptionButton* Option4;
    ListControl* List1;
    QPushButton* Command7;
    QPushButton* command8;
    QPushButton* Command9;
    QLabel* Label2;
    ListControl* List2;
    QPushButton* command4;
    QPushButton* command5;
    QPushButton* command1;
    QPushButton* Command3;
    QPushButton* Command2;

    SchemeItemTable m_items;
};
