#pragma once

#include "assets/DepreciationPlan.h"
#include "assets/GridRowArray.h"
#include "core/windows/frame/ProgramWindow.h"

class AssetDescriptionField;
class DataGrid;
class QLabel;
struct FoundAsset;

// "Bene ammortizzabile": one asset, disposed or not, shown with its plan and nothing more; the
// asset is named in the field at the bottom (F5 shows it at once), which empties for the next one.
// Booked years are drawn apart. Esc closes the window.
class VISBENE : public ProgramWindow {
    Q_OBJECT
public:
    VISBENE();

private:
    void buildControls();
    void display(const FoundAsset& asset);

    QLabel* text1;
    QLabel* text2;
    QLabel* text3;
    QLabel* text4;
    QLabel* text5;
    QLabel* text6;
    QLabel* text7;
    QLabel* text8;
    QLabel* text9;
    QLabel* text10;
    QLabel* Label11;  // "Bene dismesso"
    QLabel* Label12;  // "Riduzione 50% primo anno"
    DataGrid* TDBGrid1;
    AssetDescriptionField* text17;

    GridRowArray m_plan;
    BookedRowFlags m_booked{};
};
