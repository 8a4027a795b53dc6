/*
 * Asks which asset cards to print, for one asset, for a category and class or for all assets, and
 * starts the matching print. A ticked option calls its choose method, which enables the fields
 * that choice needs, disables the others and lets m_frameChecks apply its rule last. print gathers
 * the controls into one AssetCardChoices, stops if the first sheet is not accepted, and picks the
 * print function by the option ticked.
 */
#include "assets/windows/STABENE.h"

#include "assets/AssetCards.h"
#include "assets/windows/AssetDescriptionField.h"
#include "assets/windows/AssetFields.h"
#include "books/windows/BookFrameChecks.h"
#include "core/RunValues.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/NumericEdit.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

STABENE::STABENE()
{
    buildControls();
    applyDesign(FixedDialogDesign(QStringLiteral("Stampa schede beni ammortizzabili"), WindowPlace::MainArea, {0, 0, 5775, 5175}));
}

void STABENE::buildControls()
{
    auto* prints = new QButtonGroup(this);
    Option1 = MakeControlAt<OptionButton>(this, "Option1", {240, 240, 1455, 255}, QStringLiteral("Singolo bene"));
    // Finding an asset loads nothing here, hence the empty function; the description is read from
    // the field when print runs.
    text17 = MakeControlAt<AssetDescriptionField>(this, "text17", {1800, 240, 3735, 255}, [](const FoundAsset&) {}, false);
    // Runs from 840 to 1095 down, across the lower part of Label2 (720 to 975) and the top edge of
    // Label3 (from 1080). Widgets created later lie on top, so the raise has to wait until both
    // labels exist.
    Option2 = MakeControlAt<OptionButton>(this, "Option2", {240, 840, 1455, 255}, QStringLiteral(" "));
    Label2 = MakeControlAt<QLabel>(this, "Label2", {720, 720, 1000, 255}, QStringLiteral("Categoria:"));
    text2 = AssetTextField(this, "text2", {1800, 720, 3735, 255}, 30);
    Label3 = MakeControlAt<QLabel>(this, "Label3", {720, 1080, 1000, 255}, QStringLiteral("Classe:"));
    text3 = AssetTextField(this, "text3", {1800, 1080, 3735, 255}, 30);
    // The option's blank caption stretches under the labels that name it; it takes their clicks.
    Option2->raise();
    Option3 = MakeControlAt<OptionButton>(this, "Option3", {240, 1560, 1455, 255}, QStringLiteral("Tutti i beni"));
    for (OptionButton* option : {Option1, Option2, Option3})
        prints->addButton(option);
    Check40 = MakeControlAt<CheckBox>(this, "Check40", {240, 2280, 3330, 330}, QStringLiteral("Stampa riga di note di ogni anno"));
    Check3 = MakeControlAt<CheckBox>(this, "Check3", {240, 2640, 3090, 330}, QStringLiteral("Intestazione azienda completa"));
    Check4 = MakeControlAt<CheckBox>(this, "Check4", {240, 3000, 2490, 330}, QStringLiteral("Numerazione fogli dal n.:"));
    text10 = MakeControlAt<NumericEdit>(this, "text10", {2760, 3000, 855, 255});
    text10->setDecimals(0);
    // Seven digits agree with the maximum of 9999999 below; a change to one calls for a change to
    // the other.
    text10->setIntegerDigits(7);
    text10->setNegativeAllowed(false);
    text10->setMaximum(9999999);
    Check5 = MakeControlAt<CheckBox>(this, "Check5", {240, 3360, 3090, 330},
                                     QStringLiteral("Stampa: ") + CurrentYear + QStringLiteral("/numero"));
    Check1 = MakeControlAt<CheckBox>(this, "Check1", {240, 3720, 3090, 330}, QStringLiteral("Anteprima di stampa"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {1433, 4440, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {2993, 4440, 1335, 375}, QStringLiteral("&Annulla"));

    QWidget* const order[] = {Option1, text17, Option2, text2, text3, Option3, Check40, Check3,
                              Check4,  text10, Check5,  Check1, command1, Command2};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Ticks the company block and unticks sheet numbering, with their rules.
    m_frameChecks = new BookFrameChecks(Check3, Check4, text10, Check5);
    text10->setEditNumericValue(1);
    // toggled also fires for the option that loses its tick. Without the test, going from Option1
    // to Option3 would run chooseSingle as well as chooseAll.
    connect(Option1, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            chooseSingle();
    });
    connect(Option2, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            chooseCategoryAndClass();
    });
    connect(Option3, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            chooseAll();
    });
    connect(command1, &QPushButton::clicked, this, &STABENE::print);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // Ticked last, once the signals are connected and m_frameChecks exists: the tick itself runs
    // chooseSingle, which sets the first enabled and disabled fields. Before the connections it
    // would change nothing but the button.
    Option1->setChecked(true);
}

void STABENE::chooseSingle()
{
    text17->setEnabled(true);
    // The labels are disabled along with their fields, so the whole group looks unavailable.
    for (QWidget* control : std::initializer_list<QWidget*>{text2, text3, Label2, Label3})
        control->setEnabled(false);
    Check4->setChecked(false);
    Check5->setEnabled(false);
    m_frameChecks->applyCompanyBlockRule();
}

void STABENE::chooseCategoryAndClass()
{
    text17->setEnabled(false);
    for (QWidget* control : std::initializer_list<QWidget*>{text2, text3, Label2, Label3})
        control->setEnabled(true);
    // As for a single asset, sheet numbering loses its tick and Check5 is shut; chooseAll is the
    // choice that opens both.
    Check4->setChecked(false);
    Check5->setEnabled(false);
    m_frameChecks->applyCompanyBlockRule();
}

void STABENE::chooseAll()
{
    for (QWidget* control : std::initializer_list<QWidget*>{text17, text2, text3, Label2, Label3})
        control->setEnabled(false);
    // Both boxes are enabled before the rule is applied, so that m_frameChecks has the last word
    // on the controls it governs.
    Check4->setEnabled(true);
    Check5->setEnabled(true);
    m_frameChecks->applyCompanyBlockRule();
}

void STABENE::print()
{
    AssetCardChoices choices;
    choices.frame = m_frameChecks->options();
    if (!FirstSheetAccepted(choices.frame))
        return;
    // Set after options() has filled the whole frame; the other way round that assignment would
    // overwrite the tick.
    choices.frame.preview = Check1->isChecked();
    choices.rowNotes = Check40->isChecked();
    // The three texts are passed along whatever the choice, even from a disabled field; the option
    // ticked decides which function receives them.
    choices.description = text17->text();
    choices.category = text2->text();
    choices.assetClass = text3->text();
    // The last branch stands for Option3: the group is exclusive and Option1 is ticked at the
    // start, so one option is ticked by now.
    if (Option1->isChecked())
        PrintSingleAssetCard(choices);
    else if (Option2->isChecked())
        PrintAssetCardsByCategoryAndClass(choices);
    else
        PrintAllAssetCards(choices);
}
