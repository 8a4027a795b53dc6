/*
 * Answers today's date, taking the fixed one while it is valid.
 */
#include "core/dates/Today.h"

namespace {
QDate fixed;
}

QDate Today()
{
    return fixed.isValid() ? fixed : QDate::currentDate();
}

void FixToday(const QDate& date)
{
    fixed = date;
}
