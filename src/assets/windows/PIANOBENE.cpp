/*
 * Lets the user write a depreciation plan by hand for one asset found by its description. A found
 * asset passes through load, which fills m_plan and m_booked; the grid reads both in place, so a
 * change to them shows after a rebind. AppendRow, RemoveRow and editCell work on m_plan in memory,
 * and Save hands it over for storing. m_loaded and m_loadedName record whose plan it is and must
 * be set and cleared together with it.
 */
#include "assets/windows/PIANOBENE.h"

#include "assets/AssetLookup.h"
#include "assets/ManualPlan.h"
#include "assets/windows/AssetDescriptionField.h"
#include "assets/windows/AssetFields.h"
#include "assets/windows/PlanGrid.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/lists/DataGrid.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/focus/LoadedName.h"

#include <QLabel>
#include <QPushButton>

PIANOBENE::PIANOBENE()
{
    const TwipsRect descriptionAt{240, 360, 3735, 285};
    CaptionAbove(this, "Label17", descriptionAt, "Bene ammortizzabile");
    text17 = MakeControlAt<AssetDescriptionField>(this, "text17", descriptionAt, [this](const FoundAsset& a) { load(a); }, false);
    m_loadedName = new LoadedName(text17, DataNotReadYet(QStringLiteral("Bene ammortizzabile")));
    text17->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    text17->setMaxLength(30);
    MakeControlAt<QLabel>(this, "Label1", {4200, 360, 6495, 285},
                          QStringLiteral("La responsabilità dei calcoli è completamente demandata all'utente"));
    TDBGrid1 = MakeControlAt<DataGrid>(this, "TDBGrid1", {240, 840, 10455, 4335});
    SetUpPlanGrid(*TDBGrid1, m_plan, &m_booked, PlanGridUse::Manual);
    Command1 = MakeControlAt<QPushButton>(this, "Command1", {240, 5400, 1455, 375}, QStringLiteral("&Inserisci riga"));
    Command4 = MakeControlAt<QPushButton>(this, "Command4", {1800, 5400, 1455, 375}, QStringLiteral("&Elimina riga"));
    command2 = MakeControlAt<QPushButton>(this, "command2", {7680, 5400, 1455, 375}, QStringLiteral("&Registra"));
    Command3 = MakeControlAt<QPushButton>(this, "Command3", {9240, 5400, 1455, 375}, QStringLiteral("&Annulla"));
    connect(Command1, &QPushButton::clicked, this, &PIANOBENE::AppendRow);
    connect(Command4, &QPushButton::clicked, this, &PIANOBENE::RemoveRow);
    connect(command2, &QPushButton::clicked, this, &PIANOBENE::Save);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    connect(TDBGrid1, &DataGrid::cellEdited, this, &PIANOBENE::editCell);
    onEnter(text17, [this] { emptyGrid(); });
    DecimalKeyAsComma(this);
    applyDesign(FixedDialogDesign(QStringLiteral("Registrazione manuale piano ammortamento"), WindowPlace::MainArea,
                                  {1, 1, 10935, 5985}));
}

void PIANOBENE::load(const FoundAsset& asset)
{
    // This test comes before any member is set, so a disposed asset never becomes the loaded one.
    if (asset.record.Disposed == 1) {
        Beep();
        ShowMessage(AssetDisposedText(), MessageStyle::Exclamation, QString());
        return;
    }
    m_loaded = {asset.key, asset.record.Description};
    m_loadedName->loaded();
    PlanOfAsset(asset.record, m_plan, m_booked);
    TDBGrid1->rebind();
}

// Whatever was typed and not saved goes; the plan shown is no asset's.
void PIANOBENE::emptyGrid()
{
    // Assigned into the same members the grid reads from; the old rows would stay on screen
    // without the rebind below.
    m_plan = GridRowArray();
    m_booked.fill(0);
    m_loaded = {};
    m_loadedName->forget();
    TDBGrid1->rebind();
}

void PIANOBENE::AppendRow()
{
    // The key is tested first: with no asset loaded the plan is not touched. A missing asset and a
    // row that cannot be added end in the same beep.
    if (!m_loaded.key.isEmpty() && AppendManualPlanRow(m_plan)) {
        TDBGrid1->rebind();
    } else {
        Beep();
    }
    TDBGrid1->setFocus();
}

void PIANOBENE::RemoveRow()
{
    // No row number is passed: the last row goes, wherever the current cell stands.
    if (!m_loaded.key.isEmpty() && RemoveLastPlanRow(m_plan)) {
        TDBGrid1->rebind();
    } else {
        Beep();
    }
    TDBGrid1->setFocus();
}

void PIANOBENE::editCell(int row, int column, const QString& text)
{
    const int top = TDBGrid1->topRow();
    // The text goes into the plan first, since the recomputation is told just the row and column
    // and has to find the new value there.
    m_plan.SetItem(row, column, text);
    RecomputeManualPlanRow(m_plan, row, column);
    TDBGrid1->rebind();
    TDBGrid1->setTopRow(top);
    TDBGrid1->setCurrentCell(row, column);
    TDBGrid1->setFocus();
}

void PIANOBENE::Save()
{
    if (!m_loadedName->confirmMay())
        return;
    // Both the asset loaded and the name now in the field are passed. Any outcome but Saved leaves
    // the rows in the grid for another try.
    if (SaveManualPlan(m_loaded, text17->text(), m_plan) != ManualPlanSave::Saved)
        return;
    emptyGrid();
    text17->clear();
    text17->setFocus();
}
