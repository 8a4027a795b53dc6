#include "core/dates/DateValidation.h"

#include "core/RunValues.h"
#include "core/dates/Calendar.h"
#include "core/messages/ShowMessage.h"
#include "core/text/NumericText.h"

namespace {

// The number a part of the date holds, or -1 when it is not made of digits only.
int digitsValue(const QString& part)
{
    if (part.isEmpty())
        return -1;
    int value = 0;
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

bool isCalendarDate(const QString& text, int firstYear, int lastYear)
{
    if (text.size() != 10 || text.contains(QLatin1Char('_')))
        return false;
    const int day = digitsValue(text.mid(0, 2));
    const int month = digitsValue(text.mid(3, 2));
    const int year = digitsValue(text.mid(6, 4));
    if (day < 1 || month < 1 || month > 12 || year < 1)
        return false;
    return day <= DaysInMonth(year, month) && year >= firstYear && year <= lastYear;
}

bool validate(QString& text, int firstYear, int lastYear)
{
    if (text == QLatin1String("__/__/__") || text == QLatin1String("__/__/____") || LeadingNumberValue(text) == 0)
        text.clear();
    if (isCalendarDate(text, firstYear, lastYear))
        return true;
    Beep();
    ShowMessage(QStringLiteral("La data inserita non è valida"), MessageStyle::Exclamation, QStringLiteral("Errore"));
    return false;
}

} // namespace

bool ValidateDate(QString& text)
{
    return validate(text, 1900, 2099);
}

bool ValidateDateInWorkingYear(QString& text)
{
    const int workingYear = int(LeadingNumberValue(CurrentYear));
    return validate(text, workingYear, workingYear);
}

bool ValidateDateFrom1850(QString& text)
{
    return validate(text, 1850, 2100);
}
