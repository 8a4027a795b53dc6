#pragma once

#include "assets/AssetChange.h"
#include "assets/DepreciationPlan.h"
#include "assets/GridRowArray.h"
#include "core/windows/frame/ProgramWindow.h"

class AssetDescriptionField;
class DataGrid;
class LoadedName;
class QPushButton;
struct FoundAsset;

// "Registrazione manuale piano ammortamento": the plan of an asset that is not disposed, typed row
// by row with no check against its amounts, saved with the mark of a plan typed by hand. Entering
// the description field empties the grid; the window empties after a save.
class PIANOBENE : public ProgramWindow {
    Q_OBJECT
public:
    PIANOBENE();

    void AppendRow();
    void RemoveRow();
    void Save();

private:
    void load(const FoundAsset& asset);
    void editCell(int row, int column, const QString& text);
    void emptyGrid();

    AssetDescriptionField* text17;
    DataGrid* TDBGrid1;
    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* command2;
    QPushButton* Command3;

    LoadedAsset m_loaded;  // the asset whose plan the grid shows; none while the grid is empty
    LoadedName* m_loadedName;  // the name it was loaded for
    GridRowArray m_plan;
    BookedRowFlags m_booked{};
};
