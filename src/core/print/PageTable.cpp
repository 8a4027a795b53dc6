/*
 * Turns a table into boxed texts and rules on a page, measured from its top left corner. Rows and
 * columns are counted from 1 and share one height and one width, converted from twips to points.
 * The result is the height of all rows, whether or not they hold text.
 */
#include "core/print/PageTable.h"

namespace {

constexpr double TwipsPerPoint = 20;

} // namespace

int PageTable::QtAlignment(int code)
{
    if (code < TopLeft || code > MiddleRight)
        code = TopLeft;
    // The code is split by three: 5 gives 5 / 3 = 1, bottom, and 5 % 3 = 2, right.
    static constexpr int vertical[] = {Qt::AlignTop, Qt::AlignBottom, Qt::AlignVCenter};
    static constexpr int horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    return vertical[code / 3] | horizontal[code % 3];
}

double PlaceTable(Page& page, const PageTable& table, const PrintFont& font, double left, double top)
{
    const double width = table.columnWidth / TwipsPerPoint;
    const double height = table.rowHeight / TwipsPerPoint;
    for (const auto& [at, text] : table.cells) {
        const auto [row, column] = at;
        // Cells outside the table's present size are left out.
        if (row < 1 || row > table.rows || column < 1 || column > table.columns)
            continue;
        QString lines = text;
        // Pairs are replaced first, or each would become two line breaks.
        lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        page.boxedTexts.push_back(PageBoxedText{QRectF(left + (column - 1) * width, top + (row - 1) * height, width, height),
                                                lines, font, Qt::black, PageTable::QtAlignment(table.alignment)});
    }
    if (table.border == PageTable::AllBorders && table.rows > 0 && table.columns > 0) {
        const double right = left + table.columns * width;
        const double bottom = top + table.rows * height;
        // Both edges count: 3 rows and 2 columns take 4 horizontal and 3 vertical rules.
        for (int row = 0; row <= table.rows; ++row)
            page.rules.push_back(PageRule{QPointF(left, top + row * height), QPointF(right, top + row * height)});
        for (int column = 0; column <= table.columns; ++column)
            page.rules.push_back(PageRule{QPointF(left + column * width, top), QPointF(left + column * width, bottom)});
    }
    return table.rows * height;
}
