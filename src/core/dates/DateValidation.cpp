/*
 * Checks a date text by its digits, the calendar and a range of years, and turns a failure into a
 * refusal. The public functions differ in the range they supply and in the path they take: the
 * Validate ones go through validate, which may clear the caller's text and shows the refusal
 * itself, while the others go straight to refused and leave the text untouched.
 */
#include "core/dates/DateValidation.h"

#include "core/RunValues.h"
#include "core/dates/Calendar.h"
#include "core/messages/Refusal.h"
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
    // With the length settled first, the cuts below have exactly two, two and four characters,
    // which also keeps digitsValue far from overflowing.
    if (text.size() != 10 || text.contains(QLatin1Char('_')))
        return false;
    const int day = digitsValue(text.mid(0, 2));
    const int month = digitsValue(text.mid(3, 2));
    const int year = digitsValue(text.mid(6, 4));
    // The month must be known to be 1 to 12 before DaysInMonth is asked, because it answers 31 for
    // any other number.
    if (day < 1 || month < 1 || month > 12 || year < 1)
        return false;
    // 29/02/2023 fails here, 29 against 28 days, while 29/02/2024 passes.
    return day <= DaysInMonth(year, month) && year >= firstYear && year <= lastYear;
}

std::optional<Refusal> refused(const QString& text, int firstYear, int lastYear)
{
    if (isCalendarDate(text, firstYear, lastYear))
        return std::nullopt;
    return Refusal{QStringLiteral("La data inserita non è valida")};
}

bool validate(QString& text, int firstYear, int lastYear)
{
    if (text == QLatin1String("__/__/__") || text == QLatin1String("__/__/____") || LeadingNumberValue(text) == 0)
        text.clear();
    if (const auto refusal = refused(text, firstYear, lastYear)) {
        ShowRefusal(*refusal);
        return false;
    }
    return true;
}

int workingYear()
{
    return int(LeadingNumberValue(CurrentYear));
}

} // namespace

bool ValidateDate(QString& text)
{
    return validate(text, 1900, 2099);
}

bool ValidateDateInWorkingYear(QString& text)
{
    return validate(text, workingYear(), workingYear());
}

bool ValidateDateFrom1850(QString& text)
{
    return validate(text, 1850, 2100);
}

std::optional<Refusal> DateRefusal(const QString& text)
{
    return refused(text, 1900, 2099);
}

std::optional<Refusal> DateInWorkingYearRefusal(const QString& text)
{
    return refused(text, workingYear(), workingYear());
}

std::optional<Refusal> DateFrom1850Refusal(const QString& text)
{
    return refused(text, 1850, 2100);
}
