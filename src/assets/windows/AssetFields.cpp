/*
 * Gives the asset windows their common fields and ties the rules for dates, amounts and rates to
 * the moment a field is left. A button can be reached without those rules having filled the
 * fields, so a confirm uses AssetDateShown and WorkOutToDepreciate to get the same values. The
 * amounts share one piece of state, a property kept on the field to depreciate, which typing sets
 * and working the figure out clears.
 */
#include "assets/windows/AssetFields.h"

#include "core/RunValues.h"
#include "core/dates/DateValidation.h"
#include "core/money/Money.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/focus/LeaveField.h"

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

namespace {

bool untouchedDate(const QString& text)
{
    // A masked field nobody has typed into may hold the bare mask as its text, so that counts as
    // empty too.
    return text.isEmpty() || text == YearDateMask;
}

} // namespace

QString AssetDateShown(const MaskedEdit* date)
{
    return untouchedDate(date->text()) ? TodayText : date->text();
}

void AssetDateField(MaskedEdit* date)
{
    // The rule judges the date as it would be shown, so an untouched field is checked as today's
    // date and not refused as a blank one; the second step then writes that date into it.
    onLeave(
        date, [date] { return DateRefusal(AssetDateShown(date)); },
        [date] {
            if (untouchedDate(date->text()))
                date->setText(TodayText);
        });
}

namespace {

// Set on "Importo da ammort." while an amount it follows was typed and it was not worked out since.
const char* const AmountsTyped = "amountsTyped";

// With 1000 and 250 the result is 750. With 1000 and -50 the second field is itself set to 0 and
// the result is 1000.
void followAmounts(NumericEdit* amount, NumericEdit* alreadyDepreciated, NumericEdit* toDepreciate)
{
    if (alreadyDepreciated->EditNumericValue() < 0)
        alreadyDepreciated->setEditNumericValue(0);
    const Money depreciable = Money::fromDouble(amount->EditNumericValue()) - Money::fromDouble(alreadyDepreciated->EditNumericValue());
    toDepreciate->setEditNumericValue(depreciable.toDouble());
    toDepreciate->setProperty(AmountsTyped, false);
}

} // namespace

void AssetAmountFields(NumericEdit* amount, NumericEdit* alreadyDepreciated, NumericEdit* toDepreciate)
{
    for (NumericEdit* typed : {amount, alreadyDepreciated}) {
        // Qt sends textEdited for the user's typing and not for setText, so filling the fields
        // from code does not set the mark.
        QObject::connect(typed, &QLineEdit::textEdited, toDepreciate, [toDepreciate] { toDepreciate->setProperty(AmountsTyped, true); });
        // No rule is given, so these fields are not refused here. Leaving either one works the
        // figure out even if nothing was typed, and so replaces a figure entered by hand.
        onLeave(typed, nullptr, [amount, alreadyDepreciated, toDepreciate] { followAmounts(amount, alreadyDepreciated, toDepreciate); });
    }
}

void WorkOutToDepreciate(NumericEdit* amount, NumericEdit* alreadyDepreciated, NumericEdit* toDepreciate)
{
    // Before any typing the property does not exist and reads as false, so the figure shown is
    // kept.
    if (toDepreciate->property(AmountsTyped).toBool())
        followAmounts(amount, alreadyDepreciated, toDepreciate);
}

void AssetRateField(NumericEdit* rate)
{
    onLeave(rate, [rate] { return RateRefusal(rate->EditNumericValue()); }, nullptr);
}

PlanFields PlanFieldsOf(const NumericEdit* amount, const NumericEdit* alreadyDepreciated, const NumericEdit* toDepreciate,
                        const NumericEdit* rate, const MaskedEdit* date, const CheckBox* halfFirstYear)
{
    // The values go in by position, so their order must follow that of PlanFields.
    return {amount->EditNumericValue(), alreadyDepreciated->EditNumericValue(), toDepreciate->EditNumericValue(),
            rate->EditNumericValue(),   AssetDateShown(date),                   halfFirstYear->isChecked()};
}
