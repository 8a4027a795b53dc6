#include "core/dates/DateForms.h"

QString DateToYmd(const QString& date)
{
    return date.right(4) + date.mid(3, 2) + date.left(2);
}

QString YmdToDmyDigits(const QString& ymd)
{
    return ymd.right(2) + ymd.mid(4, 2) + ymd.left(4);
}

QString DmyDigitsToDate(const QString& dmyDigits)
{
    return dmyDigits.left(2) + QLatin1Char('/') + dmyDigits.mid(2, 2) + QLatin1Char('/') + dmyDigits.right(4);
}

QString YmdToDate(const QString& ymd)
{
    return DmyDigitsToDate(YmdToDmyDigits(ymd));
}
