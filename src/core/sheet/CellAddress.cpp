/*
 * Converts column numbers to letters and back, and spells out ranges of cells.
 */
#include "core/sheet/CellAddress.h"

namespace sheet {

QString columnLetters(int col)
{
    QString letters;
    // The letters have no zero digit, hence n - 1: 28 gives B, then 27 / 26 = 1 gives A, so "AB".
    for (int n = col; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

std::optional<int> columnFromLetters(const QString& letters)
{
    // Three letters reach the last column, XFD, and keep the sum below from overflowing.
    if (letters.isEmpty() || letters.size() > 3)
        return std::nullopt;
    int col = 0;
    for (QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return std::nullopt;
        col = col * 26 + (u - u'A' + 1);
    }
    if (!validColumn(col))
        return std::nullopt;
    return col;
}

QString rangeReference(const CellRange& range)
{
    const QString first = columnLetters(range.col1) + QString::number(range.row1);
    if (range.row1 == range.row2 && range.col1 == range.col2)
        return first;
    return first + u':' + columnLetters(range.col2) + QString::number(range.row2);
}

} // namespace sheet
