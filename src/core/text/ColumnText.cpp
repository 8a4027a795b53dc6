#include "core/text/ColumnText.h"

void AppendInColumn(QString& line, QStringView shown, int width)
{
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
