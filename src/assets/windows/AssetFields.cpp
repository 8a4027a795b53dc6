#include "assets/windows/AssetFields.h"

#include "core/RunValues.h"
#include "core/dates/DateValidation.h"
#include "core/money/Money.h"
#include "core/windows/ChoiceButtons.h"
#include "core/windows/Controls.h"
#include "core/windows/MaskedEdit.h"
#include "core/windows/NumericEdit.h"

#include <QLabel>

void CaptionAbove(QWidget* window, const char* name, const TwipsRect& field, const char* caption)
{
    MakeControlAt<QLabel>(window, name, {field.left, field.top - 240, field.width, 255}, QString::fromUtf8(caption));
}

EditField* AssetTextField(QWidget* window, const char* name, const TwipsRect& place, int length)
{
    auto* field = MakeControlAt<EditField>(window, name, place);
    field->setMaxLength(length);
    return field;
}

NumericEdit* AssetNumberField(QWidget* window, const char* name, const TwipsRect& place)
{
    auto* field = MakeControlAt<NumericEdit>(window, name, place);
    field->setDecimals(2);
    field->setIntegerDigits(12);
    return field;
}

void LeaveAssetDate(MaskedEdit* date)
{
    QString text = date->text();
    if (text.isEmpty() || text == YearDateMask)
        text = TodayText;
    const bool valid = ValidateDate(text);
    date->setText(text);
    if (!valid)
        date->setFocus();
}

void LeaveAssetAmounts(NumericEdit* amount, NumericEdit* alreadyDepreciated, NumericEdit* toDepreciate)
{
    if (alreadyDepreciated->EditNumericValue() < 0)
        alreadyDepreciated->setEditNumericValue(0);
    const Money depreciable = Money::fromDouble(amount->EditNumericValue()) - Money::fromDouble(alreadyDepreciated->EditNumericValue());
    toDepreciate->setEditNumericValue(depreciable.toDouble());
}

void LeaveAssetRate(NumericEdit* rate)
{
    if (!CheckRateOnLeave(rate->EditNumericValue()))
        rate->setFocus();
}

PlanFields PlanFieldsOf(const NumericEdit* amount, const NumericEdit* alreadyDepreciated, const NumericEdit* toDepreciate,
                        const NumericEdit* rate, const MaskedEdit* date, const CheckBox* halfFirstYear)
{
    return {amount->EditNumericValue(), alreadyDepreciated->EditNumericValue(), toDepreciate->EditNumericValue(),
            rate->EditNumericValue(),   date->text(),                           halfFirstYear->isChecked()};
}
