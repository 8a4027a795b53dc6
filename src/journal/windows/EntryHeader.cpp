/*
 * Places the captions and fields shared by the entry windows and hands the four fields back for
 * the caller to fill and read. The F6 copy between amounts is a separate helper, connected for one
 * pair of fields at a time.
 */
#include "journal/windows/EntryHeader.h"

#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/KeyCodes.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "journal/windows/DigitsOnly.h"

#include <QLabel>

EntryHeader BuildEntryHeader(QWidget* window, const EntryHeaderCaptions& captions)
{
    const QString dateMask = QStringLiteral("%%/%%/%%%%");
    // Captions sit 30 twips below the top of their fields. With `top` 120 the first line's fields
    // start at 120 and the description at 480, their captions at 150 and 510.
    const double top = captions.top;
    MakeControlAt<QLabel>(window, "Label1", {120, top + 30, 1500, 255}, captions.registrationDate);
    auto* text1 = MakeControlAt<MaskedEdit>(window, "text1", {1680, top, 1200, 285});
    text1->setEditMask(dateMask);
    StartDateFromYearOnEntry(text1);
    MakeControlAt<QLabel>(window, "Label2", {3060, top + 30, 700, 255}, QStringLiteral("N. doc.:"));
    auto* text2 = MakeControlAt<EditField>(window, "text2", {3780, top, 900, 285});
    text2->setMaxLength(6);
    MakeControlAt<QLabel>(window, "Label3", {4860, top + 30, 900, 255}, QStringLiteral("Data doc.:"));
    auto* text3 = MakeControlAt<MaskedEdit>(window, "text3", {5760, top, 1200, 285});
    text3->setEditMask(dateMask);
    StartDateFromYearOnEntry(text3);
    MakeControlAt<QLabel>(window, "Label4", {120, top + 390, 2200, 255}, captions.description);
    auto* text4 = MakeControlAt<EditField>(window, "text4", {2400, top + 360, 3420, 285});
    text4->setMaxLength(25);

    // The document number takes digits only.
    AcceptDigitsOnly(text2);
    return {text1, text2, text3, text4};
}

void CopyAboveOnF6(NumericEdit* field, NumericEdit* above)
{
    // The amount above is read at the key press, so later changes count. `above` is held as a
    // plain pointer and must live as long as `field` takes keys.
    QObject::connect(field, &EditField::EditKeyDown, field, [field, above](int& key, int) {
        if (key == KeyCode::F6 && above->EditNumericValue() != 0)
            field->setEditNumericValue(above->EditNumericValue());
    });
}
