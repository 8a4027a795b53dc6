#pragma once

#include "assets/GridRowArray.h"
#include "core/windows/frame/ProgramWindow.h"

class CheckBox;
class DataGrid;
class EditField;
class MaskedEdit;
class NumericEdit;
class QPushButton;

// "Registrazione bene ammortizzabile": a depreciable asset with its depreciation plan, registered
// under the next asset number; the window stays open for the next asset.
class REGBENE : public ProgramWindow {
    Q_OBJECT
public:
    REGBENE();

private:
    void buildControls();
    void buildPlanGrid();
    void plan();
    void editPlanCell(int row, int column, const QString& text);
    void registerAsset();
    void showPlan();

    EditField* text1;
    EditField* text2;
    EditField* text3;
    MaskedEdit* text4;
    EditField* text5;
    EditField* text10;
    NumericEdit* text6;
    NumericEdit* text7;
    NumericEdit* text8;
    NumericEdit* text9;
    CheckBox* Check1;
    CheckBox* Check20;
    DataGrid* TDBGrid1;
    QPushButton* command1;
    QPushButton* command2;
    QPushButton* command3;

    GridRowArray m_plan;
};
