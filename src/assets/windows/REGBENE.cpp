/*
 * Takes the data of a new depreciable asset, works out its plan in a grid and registers the two
 * together. plan fills m_plan from the amounts, rate and date; editPlanCell reworks it after
 * typing in the grid; registerAsset stores it with the fields. All three depend on text8, the
 * amount to depreciate, which the window derives from text6 and text7 and which must be up to date
 * when a plan is made or stored. A successful registration empties fields and plan for the next
 * asset.
 */
#include "assets/windows/REGBENE.h"

#include "assets/AssetRegistration.h"
#include "assets/DepreciationPlan.h"
#include "assets/windows/AssetFields.h"
#include "assets/windows/PlanGrid.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/lists/DataGrid.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/LeaveField.h"
#include "core/windows/focus/WorkedOutFigures.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr double FieldHeight = 285;

void label(QWidget* window, const char* name, const TwipsRect& place, const char* caption)
{
    // The captions arrive as plain char pointers and one of them holds an accented letter, so they
    // are decoded as UTF-8.
    MakeControlAt<QLabel>(window, name, place, QString::fromUtf8(caption));
}

} // namespace

REGBENE::REGBENE()
{
    buildControls();
    applyDesign(FixedDialogDesign(QStringLiteral("Registrazione bene ammortizzabile"), WindowPlace::MainAreaAt,
                                  {1, 1, 11520, 7200}));
}

void REGBENE::buildControls()
{
    label(this, "Label1", {120, 150, 1200, 255}, "Descrizione");
    text1 = AssetTextField(this, "text1", {1320, 120, 3960, FieldHeight}, 30);
    label(this, "Label2", {5520, 150, 1080, 255}, "Categoria");
    text2 = AssetTextField(this, "text2", {6600, 120, 3960, FieldHeight}, 30);
    label(this, "Label3", {120, 510, 1200, 255}, "Classe");
    text3 = AssetTextField(this, "text3", {1320, 480, 3960, FieldHeight}, 30);
    label(this, "Label4", {5520, 510, 1080, 255}, "Data");
    text4 = MakeControlAt<MaskedEdit>(this, "text4", {6600, 480, 1200, FieldHeight});
    label(this, "Label5", {8040, 510, 1080, 255}, "Documento");
    text5 = AssetTextField(this, "text5", {9120, 480, 2280, FieldHeight}, 18);
    label(this, "Label10", {120, 870, 1200, 255}, "Note");
    text10 = AssetTextField(this, "text10", {1320, 840, 10080, FieldHeight}, 64);
    label(this, "Label6", {120, 1230, 1200, 255}, "Importo");
    text6 = AssetNumberField(this, "text6", {1320, 1200, 1320, FieldHeight});
    label(this, "Label7", {2760, 1230, 1920, 255}, "Importo già ammort.");
    text7 = AssetNumberField(this, "text7", {4680, 1200, 1320, FieldHeight});
    label(this, "Label8", {6120, 1230, 1920, 255}, "Importo da ammort.");
    text8 = AssetNumberField(this, "text8", {8040, 1200, 1320, FieldHeight});
    label(this, "Label9", {9600, 1230, 360, 255}, "%");
    text9 = AssetNumberField(this, "text9", {9960, 1200, 840, FieldHeight});
    text9->setNegativeAllowed(false);
    // Three digits, so that 100 itself can be typed; the maximum below then rules out 101 to 999.
    text9->setIntegerDigits(3);
    text9->setMaximum(100);
    text6->setNegativeAllowed(false);
    // Filled by the window alone.
    text8->setReadOnly(true);
    // A read-only field can still take the focus, so this is needed as well to keep Tab and clicks
    // from landing on it.
    text8->setFocusPolicy(Qt::NoFocus);
    // A widget hands out its palette as read-only, so a copy is changed and then set back.
    QPalette grey = text8->palette();
    grey.setColor(QPalette::Base, QColor(224, 224, 224));
    text8->setPalette(grey);

    Check1 = MakeControlAt<CheckBox>(this, "Check1", {1320, 1620, 2880, 255}, QStringLiteral("Riduzione 50% primo anno"));
    Check1->setChecked(true);
    Check20 = MakeControlAt<CheckBox>(this, "Check20", {4680, 1620, 2880, 255}, QString::fromUtf8("Già ammortizzato al 100%"));
    // Reached by mouse and not by Tab, which is why it has no place in the tab order below.
    Check20->setFocusPolicy(Qt::ClickFocus);
    command1 = MakeControlAt<QPushButton>(this, "command1", {9120, 1560, 1455, 375}, QStringLiteral("&Pianifica"));

    TDBGrid1 = MakeControlAt<DataGrid>(this, "TDBGrid1", {120, 2040, 11280, 4380});
    buildPlanGrid();

    command2 = MakeControlAt<QPushButton>(this, "command2", {3600, 6600, 1455, 375}, QStringLiteral("&Registra"));
    command3 = MakeControlAt<QPushButton>(this, "command3", {6360, 6600, 1455, 375}, QStringLiteral("&Annulla"));

    // The Tab path, linked pair by pair: 14 controls make 13 calls, from text1 to text2 up to
    // command2 to command3. A new control that should be reached by Tab needs its place in this
    // list.
    const std::vector<QWidget*> order{text1, text2, text3, text4, text5, text10, text6, text7, text9, Check1, command1, TDBGrid1,
                                      command2, command3};
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // A description typed again is refused, blanks around it apart.
    onLeave(
        text1,
        [this]() -> std::optional<Refusal> {
            // An empty description passes without a lookup, so the field can be left blank and
            // filled in later.
            if (text1->text().isEmpty() || !AssetDescriptionTaken(text1->text()))
                return std::nullopt;
            return Refusal{QStringLiteral("Bene ammortizzabile già presente"), MessageStyle::Exclamation, QString()};
        },
        nullptr);
    // The plan is worked out from the figures and the date alone, and stores nothing.
    ConfirmReads(command1, {text4, text6, text7, text8, text9});
    // The date is always typed anew, from the day.
    StartDateFromYearOnEntry(text4);
    AssetDateField(text4);
    AssetAmountFields(text6, text7, text8);
    AssetRateField(text9);
    connect(command1, &QPushButton::clicked, this, &REGBENE::plan);
    connect(command2, &QPushButton::clicked, this, &REGBENE::registerAsset);
    connect(command3, &QPushButton::clicked, this, &QWidget::close);
    DecimalKeyAsComma(this);
}

void REGBENE::buildPlanGrid()
{
    // The null pointer stands for no booked flags: SetUpPlanGrid then stops before the row style
    // and the edit lock, and no row is shut as booked.
    SetUpPlanGrid(*TDBGrid1, m_plan, nullptr, PlanGridUse::Edit);
    connect(TDBGrid1, &DataGrid::cellEdited, this, &REGBENE::editPlanCell);
}

void REGBENE::plan()
{
    // text8 must be brought up to date first, since the next call reads it among the plan's
    // fields.
    WorkOutToDepreciate(text6, text7, text8);
    // text4 is passed twice: among the fields as the source of the date, and at the end as the
    // place the focus goes when that date is not valid.
    RecomputePlanInGrid(*TDBGrid1, m_plan, PlanFieldsOf(text6, text7, text8, text9, text4, Check1), PlanUse::Registration, text4);
}

void REGBENE::editPlanCell(int row, int column, const QString& text)
{
    // Rate and amount to depreciate are read from the fields at each edit, not remembered from the
    // last planning. Registration makes a plan that grows too long, or quotas beyond the amount,
    // show a message.
    EditPlanGridCell(*TDBGrid1, m_plan, row, column, text, text9->EditNumericValue(), text8->EditNumericValue(), PlanUse::Registration);
}

void REGBENE::registerAsset()
{
    // The amount to depreciate is stored as shown: worked out here from amounts typed since, it is
    // shown first.
    if (!WorkedOutFiguresShown({text8}, [this] { WorkOutToDepreciate(text6, text7, text8); }))
        return;
    AssetEntry entry;
    entry.description = text1->text();
    entry.category = text2->text();
    entry.assetClass = text3->text();
    entry.date = AssetDateShown(text4);
    entry.document = text5->text();
    entry.note = text10->text();
    entry.amount = text6->EditNumericValue();
    entry.alreadyDepreciated = text7->EditNumericValue();
    entry.toDepreciate = text8->EditNumericValue();
    entry.rate = text9->EditNumericValue();
    entry.halfFirstYear = Check1->isChecked();
    entry.fullyDepreciated = Check20->isChecked();
    // Fields and plan stay for another try unless the asset was stored.
    if (RegisterAsset(entry, m_plan).outcome != AssetRegistration::Registered)
        return;
    // The list is typed as QLineEdit* because the fields are of three classes, EditField,
    // MaskedEdit and NumericEdit, and a bare braced list would find no common type.
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{text1, text2, text3, text4, text5, text10, text6, text7, text8, text9})
        field->clear();
    // Emptied before showPlan, because the grid reads m_plan again on rebind; the other way round
    // the rows of the asset just stored would stay in view.
    m_plan = GridRowArray();
    showPlan();
    text1->setFocus();
}

void REGBENE::showPlan()
{
    TDBGrid1->rebind();
}
