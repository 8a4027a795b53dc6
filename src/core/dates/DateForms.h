#pragma once

#include <QString>

// Conversions between the date forms: typed "dd/mm/yyyy", stored "yyyymmdd" and the digits
// ddmmyyyy. They only cut and join, never check: a shorter text gives the same cuts of what is
// there, so DateToYmd("") is "" and DmyDigitsToDate("") is "//".
QString DateToYmd(const QString& date);
QString YmdToDmyDigits(const QString& ymd);
QString DmyDigitsToDate(const QString& dmyDigits);
// A stored "yyyymmdd" as shown, "dd/mm/yyyy" (YmdToDmyDigits then DmyDigitsToDate): "" gives "//".
QString YmdToDate(const QString& ymd);
// YmdToDate written at the end of `text`, for lines written by the thousand without a text of
// their own for each date; without `withYear` it stops before the year's "/" ("dd/mm").
void AppendYmdAsDate(QString& text, QStringView ymd, bool withYear = true);
