/*
 * Builds a dialog of two text filters and four check boxes and turns their state into one set of
 * choices for an asset list. OK leads to Run, which reads the controls afresh at that click and
 * sends the choices either to a spreadsheet report or to the printed list. Nothing is kept between
 * runs but the controls themselves.
 */
#include "assets/windows/ELENBENE.h"

#include "assets/AssetList.h"
#include "assets/windows/AssetFields.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/sheet/windows/ReportSheet.h"

#include <QPushButton>

ELENBENE::ELENBENE()
{
    const TwipsRect categoryAt{240, 360, 2895, 285}, classAt{3360, 360, 2895, 285};
    CaptionAbove(this, "Label1", categoryAt, "Categoria");
    text2 = AssetTextField(this, "text2", categoryAt, 30);
    CaptionAbove(this, "Label2", classAt, "Classe");
    text3 = AssetTextField(this, "text3", classAt, 30);
    Check2 = MakeControlAt<CheckBox>(this, "Check2", {240, 840, 3600, 255}, QStringLiteral("Anche beni dimessi"));
    Check4 = MakeControlAt<CheckBox>(this, "Check4", {240, 1200, 3600, 255}, QStringLiteral("Stampa note"));
    Check1 = MakeControlAt<CheckBox>(this, "Check1", {240, 1560, 3600, 255}, QStringLiteral("Anteprima di stampa"));
    Check3 = MakeControlAt<CheckBox>(this, "Check3", {240, 1920, 4200, 255},
                                     QStringLiteral("Carica dati nel foglio elettronico"));
    // The two calls mirror one another, so print preview and spreadsheet shut each other out. With
    // one call gone, one order of ticking would still allow both.
    DisableWhileTicked(Check1, Check3);
    DisableWhileTicked(Check3, Check1);
    command1 = MakeControlAt<QPushButton>(this, "command1", {1440, 2460, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3240, 2460, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &ELENBENE::Run);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Stampa elenco beni ammortizzabili"), WindowPlace::MainArea,
                                  {0, 0, 6495, 3075}));
}

void ELENBENE::Run()
{
    AssetListChoices choices;
    // Filled by position: the disposed flag, the category, then the class. The last two are both
    // strings, so swapping them would still compile.
    choices.filter = {Check2->isChecked(), text2->text(), text3->text()};
    choices.notes = Check4->isChecked();
    choices.preview = Check1->isChecked();
    if (Check3->isChecked()) {
        // The choices are captured by value, so the filling function carries its own copy and does
        // not lean on this local variable.
        RunSheetReport({[choices](sheet::SheetModel& sheet) { FillAssetListSheet(choices, sheet); }});
        return;
    }
    PrintAssetList(choices);
}
