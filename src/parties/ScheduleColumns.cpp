/*
 * Lays values out in fixed-width columns: text is cut or padded, while an amount is shown whole or
 * not at all.
 */
#include "parties/ScheduleColumns.h"

#include "core/dates/DateForms.h"
#include "core/money/NumberFormat.h"
#include "core/text/NumericText.h"

QString ReferenceColumn(const QString& reference, int width)
{
    return TextColumn(FormatNumber(LeadingNumberValue(reference), QStringLiteral("######")), width);
}

QString DateColumn(const QString& ymd)
{
    return TextColumn(YmdToDate(ymd), 10);
}

QString TextColumn(const QString& text, int width)
{
    return text.left(width).leftJustified(width);
}

QString AmountColumn(double amount, int width, const QString& pattern)
{
    const QString shown = FormatNumber(amount, pattern);
    // At width 6, 12.50 is padded to six characters, while 1,234.50 needs eight and gives
    // "######".
    return shown.size() <= width ? shown.rightJustified(width) : QString(width, u'#');
}
