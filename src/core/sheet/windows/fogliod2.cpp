/*
 * Applies the number format standing in Text1 to the selection. A click in List1 only copies its
 * text into Text1, so confirm has one place to read whether the format was chosen or typed, and
 * the sheet model alone decides if it is valid.
 */
#include "core/sheet/windows/fogliod2.h"

#include "core/messages/ShowMessage.h"
#include "core/sheet/SheetModel.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/lists/ListControl.h"

#include <QLabel>

fogliod2::fogliod2()
    : SheetDialog({240, 2880, 1215, 375}, {1800, 2880, 1215, 375}),
      Label1(MakeControlAt<QLabel>(this, "Label1", {240, 180, 975, 285}, QStringLiteral("Formato "))),
      List1(MakeControlAt<ListControl>(this, "List1", {240, 960, 2775, 1770})),
      Text1(MakeControlAt<EditField>(this, "Text1", {240, 480, 2775, 315}))
{
    // The list is a shortcut and not a limit: a format outside it can be typed into Text1.
    for (const char* format : {"general", "#", "0,0", "0,00", "0,000", "#.###", "#.##0,0", "#.##0,00"})
        List1->ListAddItem(QLatin1String(format));
    if (sheet::SheetModel* sheet = openSheet())
        Text1->setText(sheet->selectionNumberFormat());
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Text1->setText(item->text()); });
    Text1->selectAll();
    Text1->setFocus();
    applyDesign({.title = QStringLiteral("Formato numero"), .size = TwipsRect{0, 0, 3255, 3450}, .fixedSize = true});
}

// A format the sheet cannot show leaves the selection as it was, and the user is told.
bool fogliod2::confirm()
{
    sheet::SheetModel* sheet = openSheet();
    if (!sheet)
        return true;
    // The model is asked to set the format directly, without a check beforehand; sheetChanged is
    // reached only when it accepted.
    if (!sheet->setSelectionNumberFormat(Text1->text())) {
        ShowMessage(QStringLiteral("Formato numero non valido: ") + Text1->text(), MessageStyle::Exclamation, QString());
        return false;
    }
    sheetChanged(true);
    return true;
}
