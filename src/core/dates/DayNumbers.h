#pragma once

#include <QDate>

// Dates as whole day numbers counted from 30 December 1899 (day 0): 1 January 1995 is 34700.
int DayNumber(const QDate& date);
QDate DateOfDayNumber(int day);
