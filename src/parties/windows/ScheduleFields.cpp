/*
 * Holds what the schedule windows share: the from-date field, the date rules and the three
 * schedule options. The refusal functions judge a field without changing it, while ProposeToday
 * and CheckDateField write to it, so a window can run a rule first and show the resulting date
 * afterwards.
 */
#include "parties/windows/ScheduleFields.h"

#include "core/RunValues.h"
#include "core/dates/DateFieldText.h"
#include "core/dates/DateValidation.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/YearDateField.h"

#include <QButtonGroup>
#include <QLabel>

MaskedEdit* MakeFromDateField(QWidget* window)
{
    auto* label = MakeControlAt<QLabel>(window, "Label1", {120, 150, 1320, 255}, QStringLiteral("Dalla scadenza:"));
    auto* field = MakeControlAt<MaskedEdit>(window, "text1", {1440, 120, 1200, 285});
    StartDateFromYearOnEntry(field);
    // The line above acts when the field is entered; this one fills in the template at once.
    StartDateFromYear(field);
    label->setBuddy(field);
    return field;
}

bool CheckDateField(MaskedEdit* field)
{
    // ValidateDate may rewrite the string it gets, and the result is shown even when the date is
    // refused.
    QString date = field->text();
    const bool valid = ValidateDate(date);
    field->setText(date);
    if (!valid)
        field->setFocus();
    return valid;
}

namespace {

bool meansToday(const QString& date, bool bareMask)
{
    return date == YearDateMask || (bareMask && date == QLatin1String("__/__/____"));
}

} // namespace

void ProposeToday(MaskedEdit* field, bool bareMask)
{
    if (meansToday(field->text(), bareMask))
        field->setText(TodayText);
}

std::optional<Refusal> FromDateRefusal(const MaskedEdit* field, bool bareMask)
{
    // Today's date is judged in place of the template, and the field keeps its text until
    // ProposeToday is called.
    return DateRefusal(meansToday(field->text(), bareMask) ? TodayText : field->text());
}

std::optional<Refusal> DueDateRefusal(const MaskedEdit* field)
{
    std::optional<Refusal> refusal = DateRefusal(field->text());
    // Only a refusal for want of a date is marked for the confirm; a wrong date such as 31/02/2025
    // stays an ordinary refusal.
    if (refusal && DateFieldHoldsNoDate(field->text()))
        refusal->leftToTheConfirm = true;
    return refusal;
}

ScheduleKind ScheduleOptions::chosen() const
{
    if (Option2->isChecked())
        return ScheduleKind::CustomerBankReceipt;
    if (Option3->isChecked())
        return ScheduleKind::Supplier;
    // The first option is also the answer when none is checked.
    return ScheduleKind::CustomerRemittance;
}

ScheduleOptions MakeScheduleOptions(QWidget* window, double left, double top)
{
    auto* group = new QButtonGroup(window);
    const ScheduleOptions options{
        MakeControlAt<OptionButton>(window, "Option1", {left, top, 2400, 255}, QStringLiteral("Clienti rimesse dirette")),
        MakeControlAt<OptionButton>(window, "Option2", {left, top + 300, 2400, 255}, QStringLiteral("Clienti ricevute bancarie")),
        MakeControlAt<OptionButton>(window, "Option3", {left, top + 600, 2400, 255}, QStringLiteral("Fornitori"))};
    for (QRadioButton* option : {options.Option1, options.Option2, options.Option3})
        group->addButton(option);
    options.Option1->setChecked(true);
    return options;
}
