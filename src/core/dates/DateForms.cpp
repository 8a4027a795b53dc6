/*
 * Converts dates by position alone, taking day, month and year from fixed places in the text;
 * YmdToDate goes through the ddmmyyyy digits.
 */
#include "core/dates/DateForms.h"

#include <algorithm>

QString DateToYmd(const QString& date)
{
    // "05/03/2024" is cut into "2024", "03" and "05", giving "20240305".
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

void AppendYmdAsDate(QString& text, QStringView ymd, bool withYear)
{
    // The digits ddmmyyyy (at most eight), then cut as DmyDigitsToDate cuts them.
    QChar digits[8];
    qsizetype length = 0;
    // The cuts yield at most 2, 2 and 4 characters however long `ymd` is, so the copies stay
    // within `digits`.
    for (QStringView part : {ymd.right(2), ymd.mid(4, 2), ymd.left(4)}) {
        std::copy(part.begin(), part.end(), digits + length);
        length += part.size();
    }
    const QStringView dmy(digits, length);
    text += dmy.left(2);
    text += u'/';
    text += dmy.mid(2, 2);
    if (!withYear)
        return;
    text += u'/';
    text += dmy.right(4);
}
