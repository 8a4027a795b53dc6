/*
 * Converts dates to day counts and back, both measured from DayZero.
 */
#include "core/dates/DayNumbers.h"

namespace {
const QDate DayZero(1899, 12, 30);
}

int DayNumber(const QDate& date)
{
    return static_cast<int>(DayZero.daysTo(date));
}

QDate DateOfDayNumber(int day)
{
    return DayZero.addDays(day);
}
