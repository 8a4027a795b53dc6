/*
 * A dialog for the print settings of the open sheet: header, footer, orientation and printed grid.
 * The constructor fills the fields from the sheet, and confirm compares them with it, writes them
 * back and reports whether anything changed.
 */
#include "core/sheet/windows/FOGLIO2.h"

#include "core/sheet/SheetModel.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"

#include <QButtonGroup>
#include <QLabel>

FOGLIO2::FOGLIO2()
    : SheetDialog({1200, 3000, 1215, 375}, {2640, 3000, 1215, 375}),
      Label1(MakeControlAt<QLabel>(this, "Label1", {240, 120, 3000, 255}, QStringLiteral("Intestazione"))),
      text1(MakeControlAt<EditField>(this, "text1", {240, 390, 4575, 315})),
      Label2(MakeControlAt<QLabel>(this, "Label2", {240, 840, 3000, 255}, QStringLiteral("Piè di pagina"))),
      text2(MakeControlAt<EditField>(this, "text2", {240, 1110, 4575, 315})),
      Option8(MakeControlAt<OptionButton>(this, "Option8", {240, 1620, 3000, 285},
                                          QStringLiteral("Orientamento verticale"))),
      Option7(MakeControlAt<OptionButton>(this, "Option7", {240, 1980, 3000, 285},
                                          QStringLiteral("Orientamento orizzontale"))),
      Check1(MakeControlAt<CheckBox>(this, "Check1", {240, 2460, 3000, 285}, QStringLiteral("Stampa griglia")))
{
    // The group makes the two orientations exclude each other.
    auto* orientation = new QButtonGroup(this);
    orientation->addButton(Option8);
    orientation->addButton(Option7);
    // Without an open sheet the fields stay as created, and confirm then has nothing to write.
    if (sheet::SheetModel* sheet = openSheet()) {
        text1->setText(sheet->printHeaderText());
        text2->setText(sheet->printFooterText());
        (sheet->landscapePrinting() ? Option7 : Option8)->setChecked(true);
        Check1->setChecked(sheet->gridLinesPrinted());
    }
    DecimalKeyAsComma(this);
    text1->setFocus();
    applyDesign({.title = QStringLiteral("Impostazioni stampa"),
                 .place = WindowPlace::Screen,
                 .size = TwipsRect{0, 0, 5055, 3600},
                 .fixedSize = true});
}

// Only the printed grid changes: the grid on screen and the window's grid button stay.
bool FOGLIO2::confirm()
{
    sheet::SheetModel* sheet = openSheet();
    if (!sheet)
        return true;
    // Compared before the setters run, since afterwards sheet and fields would always agree. An
    // orientation counts only when the checked button contradicts the sheet: Option7 on an upright
    // sheet is a change, on a landscape one it is not.
    const bool changed = sheet->printHeaderText() != text1->text() || sheet->printFooterText() != text2->text()
        || (Option7->isChecked() && !sheet->landscapePrinting()) || (Option8->isChecked() && sheet->landscapePrinting())
        || sheet->gridLinesPrinted() != Check1->isChecked();
    sheet->setPrintHeaderText(text1->text());
    sheet->setPrintFooterText(text2->text());
    // With neither button checked the sheet keeps its orientation.
    if (Option7->isChecked())
        sheet->setLandscapePrinting(true);
    else if (Option8->isChecked())
        sheet->setLandscapePrinting(false);
    sheet->setGridLinesPrinted(Check1->isChecked());
    // The setters run in any case; this flag alone tells whether they altered something.
    sheetChanged(changed);
    return true;
}
