#pragma once

#include <QDate>

// Today's date for every procedure and window. A run may fix it (tests, replays), so that what
// depends on the day gives the same result on any day.
QDate Today();
// An invalid date follows the system clock again.
void FixToday(const QDate& date);
