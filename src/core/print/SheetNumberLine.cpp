/*
 * Builds a heading line that ends in a number.
 */
#include "core/print/SheetNumberLine.h"

#include <algorithm>

QString SheetNumberLine(const QString& heading, int column, int number, const QString& year, bool withYear)
{
    // A trimmed length of 6 and column 10 give 4 blanks; length 12 gives none.
    const qsizetype gap = std::max<qsizetype>(0, column - heading.trimmed().size());
    QString line = heading + QString(gap, u' ');
    if (withYear)
        line += year + u'/';
    return line + QString::number(number);
}
