/*
 * Lets the user change one stored asset and its depreciation plan. Naming an asset in text17 calls
 * load, which fills the fields, m_plan and m_booked; the plan can then be worked out again as a
 * whole or edited cell by cell, and save hands the loaded asset, the fields and the plan to
 * SaveAssetChanges. The grid is set up once over m_plan and m_booked, so load and empty, which
 * replace the rows, call rebind afterwards. After a successful save the window empties and waits
 * for the next name.
 */
#include "assets/windows/VARBENE.h"

#include "assets/AssetLookup.h"
#include "assets/windows/AssetDescriptionField.h"
#include "assets/windows/AssetFields.h"
#include "assets/windows/PlanGrid.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/focus/LeaveField.h"
#include "core/windows/lists/DataGrid.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/LoadedName.h"
#include "core/windows/focus/WorkedOutFigures.h"

#include <QLabel>
#include <QPushButton>

namespace {

// In twips, like the rectangles it goes into; shared by every single-line field of the window.
constexpr double FieldHeight = 255;

} // namespace

VARBENE::VARBENE()
{
    buildControls();
    applyDesign(FixedDialogDesign(QStringLiteral("Variazione bene ammortizzabile"), WindowPlace::MainAreaAt, {1, 1, 10950, 6285}));
}

void VARBENE::buildControls()
{
    // Each rectangle is left, top, width and height, and serves both a field and its caption, so
    // the two move together. Fields on one row share their top: at2 ends at 240 + 3855 = 4095 and
    // at3 starts at 4320, a gap of 225.
    const TwipsRect at1{240, 360, 3855, FieldHeight}, at2{240, 960, 3855, FieldHeight}, at3{4320, 960, 3735, FieldHeight},
        at4{240, 1560, 1335, FieldHeight}, at5{1800, 1560, 2295, FieldHeight}, at6{4320, 1560, 1815, FieldHeight},
        at7{240, 2160, 1815, FieldHeight}, at8{2280, 2160, 1815, FieldHeight}, at9{4320, 2160, 855, FieldHeight},
        at10{240, 2760, 7815, FieldHeight}, at17{240, 5880, 3735, FieldHeight};
    CaptionAbove(this, "Label1", at1, "Descrizione");
    text1 = AssetTextField(this, "text1", at1, 30);
    CaptionAbove(this, "Label2", at2, "Categoria");
    text2 = AssetTextField(this, "text2", at2, 30);
    CaptionAbove(this, "Label3", at3, "Classe");
    text3 = AssetTextField(this, "text3", at3, 30);
    CaptionAbove(this, "Label4", at4, "Data");
    text4 = MakeControlAt<MaskedEdit>(this, "text4", at4);
    CaptionAbove(this, "Label5", at5, "Documento");
    text5 = AssetTextField(this, "text5", at5, 18);
    CaptionAbove(this, "Label6", at6, "Importo");
    text6 = AssetNumberField(this, "text6", at6);
    CaptionAbove(this, "Label7", at7, "Importo già ammort.");
    text7 = AssetNumberField(this, "text7", at7);
    CaptionAbove(this, "Label8", at8, "Importo da ammort.");
    text8 = AssetNumberField(this, "text8", at8);
    CaptionAbove(this, "Label9", at9, "%");
    text9 = AssetNumberField(this, "text9", at9);
    // A rate has no sign, and three integer digits are what 100 needs.
    text9->setNegativeAllowed(false);
    text9->setIntegerDigits(3);
    Check1 = MakeControlAt<CheckBox>(this, "Check1", {5400, 2160, 3090, 330}, QStringLiteral("Riduzione 50% primo anno"));
    CaptionAbove(this, "Label10", at10, "Note");
    text10 = AssetTextField(this, "text10", at10, 64);
    command1 = MakeControlAt<QPushButton>(this, "command1", {8925, 2640, 1695, 375}, QStringLiteral("&Pianifica"));
    TDBGrid1 = MakeControlAt<DataGrid>(this, "TDBGrid1", {240, 3240, 10455, 2295});
    buildPlanGrid();
    CaptionAbove(this, "Label17", at17, "Bene ammortizzabile");
    // This callback is the window's one way into load.
    text17 = MakeControlAt<AssetDescriptionField>(this, "text17", at17, [this](const FoundAsset& a) { load(a); }, false);
    // The field empties once the asset is loaded: another name typed there and never left is
    // another asset's, which the fields do not show.
    m_loadedName = new LoadedName(text17, DataNotReadYet(QStringLiteral("Bene ammortizzabile")));
    command2 = MakeControlAt<QPushButton>(this, "command2", {7080, 5760, 1695, 375}, QStringLiteral("&Registra"));
    command3 = MakeControlAt<QPushButton>(this, "command3", {9000, 5760, 1695, 375}, QStringLiteral("&Annulla"));
    for (QWidget* field : std::initializer_list<QWidget*>{text1, text2, text3, text4, text5, text6, text7, text8, text9, text10, text17})
        field->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));

    // Neighbours are linked in pairs, so the 16 entries make 15 links; a new control takes its
    // place in the Tab sequence by being inserted here.
    const std::vector<QWidget*> order{text1, text2, text3, text4, text5, text6, text7, text8, text9, Check1, text10, command1,
                                      TDBGrid1, text17, command2, command3};
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    StartDateFromYearOnEntry(text4);
    AssetDateField(text4);
    AssetAmountFields(text6, text7, text8);
    AssetRateField(text9);
    // The plan is worked out from the figures and the date alone, and stores nothing.
    ConfirmReads(command1, {text4, text6, text7, text8, text9});
    connect(command1, &QPushButton::clicked, this, &VARBENE::plan);
    connect(command2, &QPushButton::clicked, this, &VARBENE::save);
    connect(command3, &QPushButton::clicked, this, &QWidget::close);
    DecimalKeyAsComma(this);
}

void VARBENE::buildPlanGrid()
{
    // With the Edit use, a changed cell comes back through cellEdited to editPlanCell, which
    // applies it to m_plan.
    SetUpPlanGrid(*TDBGrid1, m_plan, &m_booked, PlanGridUse::Edit);
    connect(TDBGrid1, &DataGrid::cellEdited, this, &VARBENE::editPlanCell);
}

// A disposed asset is turned away before anything changes, so an asset loaded earlier stays in the
// fields and can still be saved.
void VARBENE::load(const FoundAsset& asset)
{
    if (asset.record.Disposed == 1) {
        Beep();
        ShowMessage(AssetDisposedText(), MessageStyle::Exclamation, QString());
        return;
    }
    // Key and description are kept as stored, because text1 can be retyped before the save.
    m_loaded = {asset.key, asset.record.Description};
    // Done while text17 still holds the name; the field is cleared only at the end of the method.
    m_loadedName->loaded();
    const AssetEntry e = AssetEntryOf(asset.record);
    text1->setText(e.description);
    text2->setText(e.category);
    text3->setText(e.assetClass);
    text4->setText(e.date);
    text5->setText(e.document);
    text10->setText(e.note);
    text6->setEditNumericValue(e.amount);
    text7->setEditNumericValue(e.alreadyDepreciated);
    text8->setEditNumericValue(e.toDepreciate);
    text9->setEditNumericValue(e.rate);
    Check1->setChecked(e.halfFirstYear);
    TDBGrid1->setCaption(PlanCaptionOf(asset.record));
    PlanOfAsset(asset.record, m_plan, m_booked);
    // A single booked row switches the button off, so the plan is not worked out afresh over
    // booked years; single cells still go through editPlanCell.
    command1->setEnabled(!HasBookedRow(m_booked));
    // PlanOfAsset has just replaced the rows and flags under the grid.
    TDBGrid1->rebind();
    text17->clear();
}

// The order matters: text8 is brought up to date from text6 and text7 first, because PlanFieldsOf
// reads it for the new plan.
void VARBENE::plan()
{
    WorkOutToDepreciate(text6, text7, text8);
    RecomputePlanInGrid(*TDBGrid1, m_plan, PlanFieldsOf(text6, text7, text8, text9, text4, Check1), PlanUse::Change, text4);
}

void VARBENE::editPlanCell(int row, int column, const QString& text)
{
    // Rate and amount to depreciate are read from the fields at the moment of the edit, so they
    // count as typed even if the plan was not worked out again since.
    EditPlanGridCell(*TDBGrid1, m_plan, row, column, text, text9->EditNumericValue(), text8->EditNumericValue(), PlanUse::Change, &m_booked);
}

// The counterpart of the filling in load, except that the date comes through AssetDateShown. The
// asset's key is not part of it; save takes that from m_loaded.
AssetEntry VARBENE::entry() const
{
    AssetEntry e;
    e.description = text1->text();
    e.category = text2->text();
    e.assetClass = text3->text();
    e.date = AssetDateShown(text4);
    e.document = text5->text();
    e.note = text10->text();
    e.amount = text6->EditNumericValue();
    e.alreadyDepreciated = text7->EditNumericValue();
    e.toDepreciate = text8->EditNumericValue();
    e.rate = text9->EditNumericValue();
    e.halfFirstYear = Check1->isChecked();
    return e;
}

// Two checks can stop the save before anything is written: a name in text17 that was not loaded,
// and an amount to depreciate that was not yet shown as worked out.
void VARBENE::save()
{
    if (!m_loadedName->confirmMay())
        return;
    // The amount to depreciate is stored as shown: worked out here from amounts typed since, it is
    // shown first.
    if (!WorkedOutFiguresShown({text8}, [this] { WorkOutToDepreciate(text6, text7, text8); }))
        return;
    // m_loaded says which asset is meant and what it was called when loaded; entry() carries what
    // the fields show now.
    const AssetChangeResult result = SaveAssetChanges(m_loaded, entry(), m_plan);
    // The field to return to is looked at apart from the outcome, which alone decides whether the
    // window empties.
    if (result.field == AssetChangeField::Description)
        text1->setFocus();
    // A refused or failed save keeps the fields and the plan for another try.
    if (result.outcome == AssetChange::Saved)
        empty();
}

void VARBENE::empty()
{
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{text1, text2, text3, text4, text5, text6, text7, text8, text9, text10, text17})
        field->clear();
    // The rows are replaced before the rebind below, so that the grid does not keep showing the
    // saved plan.
    m_plan = GridRowArray();
    m_loaded = {};
    m_loadedName->forget();
    TDBGrid1->rebind();
    text17->setFocus();
}
