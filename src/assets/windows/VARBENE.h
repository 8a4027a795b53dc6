#pragma once

#include "assets/AssetChange.h"
#include "assets/DepreciationPlan.h"
#include "assets/GridRowArray.h"
#include "core/windows/frame/ProgramWindow.h"

class AssetDescriptionField;
class CheckBox;
class DataGrid;
class EditField;
class LoadedName;
class MaskedEdit;
class NumericEdit;
class QPushButton;
struct FoundAsset;

// "Variazione bene ammortizzabile": an asset that is not disposed, named in the field at the
// bottom, changed with its plan and rewritten; the window empties for the next asset.
class VARBENE : public ProgramWindow {
    Q_OBJECT
public:
    VARBENE();

private:
    void buildControls();
    void buildPlanGrid();
    void load(const FoundAsset& asset);
    void plan();
    void editPlanCell(int row, int column, const QString& text);
    void save();
    void empty();
    AssetEntry entry() const;

    EditField* text1;
    EditField* text2;
    EditField* text3;
    MaskedEdit* text4;
    EditField* text5;
    NumericEdit* text6;
    NumericEdit* text7;
    NumericEdit* text8;
    NumericEdit* text9;
    EditField* text10;
    CheckBox* Check1;
    DataGrid* TDBGrid1;
    AssetDescriptionField* text17;
    QPushButton* command1;
    QPushButton* command2;
    QPushButton* command3;

    LoadedAsset m_loaded;
    LoadedName* m_loadedName;  // the name the asset shown was loaded for
    GridRowArray m_plan;
    BookedRowFlags m_booked{};
};
