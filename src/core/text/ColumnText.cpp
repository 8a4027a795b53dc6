/*
 * Fits text into columns counted in UTF-16 units: the Append functions extend the caller's line in
 * place, the Whole functions return a new string.
 */
#include "core/text/ColumnText.h"

void AppendInColumn(QString& line, QStringView shown, int width)
{
    // The cut is never longer than width, so the fill cannot be negative: "abc" in 5 adds two
    // blanks, "abcdef" in 5 adds "abcde" alone.
    const QStringView cut = shown.left(width);
    line += cut;
    line.resize(line.size() + (width - cut.size()), u' ');
}

void AppendRightAligned(QString& line, QStringView shown, int width)
{
    if (shown.size() < width)
        line.resize(line.size() + (width - shown.size()), u' ');
    line += shown;
}

QString RightAlignedWhole(QStringView figure, int width)
{
    // A figure exactly as wide as its column gets no blank.
    if (figure.size() > width)
        return QLatin1Char(' ') + figure.toString();
    return QString(width - figure.size(), u' ') + figure.toString();
}

QString LeftAlignedWhole(QStringView figure, int width)
{
    if (figure.size() > width)
        return figure.toString() + QLatin1Char(' ');
    return figure.toString() + QString(width - figure.size(), u' ');
}
