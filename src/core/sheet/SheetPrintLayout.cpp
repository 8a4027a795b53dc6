/*
 * Lays out a sheet as printable pages, with positions in points, and leaves the drawing to whoever
 * reads the PageDocument. The used columns and rows are cut into bands that fit the paper, and
 * each pair of a column band and a row band makes one page, going down all the rows before moving
 * to the next columns. A page gets its header and footer first, then the grid, then the fill,
 * borders and text of each cell. The sheet is only read, so its formulas must already be computed.
 */
#include "core/sheet/SheetPrintLayout.h"

#include "core/RunValues.h"
#include "core/sheet/SheetFonts.h"
#include "core/sheet/SheetModel.h"
#include "core/sheet/SheetNumberText.h"

#include <QTime>

namespace sheet {

namespace {

// Margins of the paper in points, as the desktop spreadsheet programs use by default.
constexpr double SideMargin = 50.4;
// Header and footer lie inside this margin: with a 10 point font the header starts at 21.6, is 15
// high and ends at 36.6, clear of the cells at 54. A larger sheet font takes up more of that
// space.
constexpr double EdgeMargin = 54.0;
constexpr double HeaderDistance = 21.6;
// Kept free on the left and right of a text. The room for numbers is reduced by the same amount,
// so both uses must agree.
constexpr double CellPadding = 2.0;
const QColor GridColour(0xC0, 0xC0, 0xC0);

// Consecutive lines (rows or columns) that fit in `room` points; a line wider than the room has
// a page of its own.
std::vector<std::pair<int, int>> bands(int last, double room, const std::function<double(int)>& size)
{
    // The first line of a band is taken without a check, which ensures progress even when it is
    // too wide. With a room of 100 and three lines of 40, the bands are 1 to 2 and 3 to 3.
    std::vector<std::pair<int, int>> result;
    int first = 1;
    while (first <= last) {
        int end = first;
        double used = size(first);
        while (end + 1 <= last && used + size(end + 1) <= room)
            used += size(++end);
        result.emplace_back(first, end);
        first = end + 1;
    }
    // An empty sheet gets one band that ends before it starts, so a page with header and footer is
    // still made; layoutSheetPages recognises the band by that order.
    if (result.empty())
        result.emplace_back(1, 0);
    return result;
}

PageTextFont textFont(const CellStyle& style)
{
    return {style.fontName, style.fontSize, style.bold, style.italic, style.underline, style.strikeout};
}

// Turns one side of a cell into rules. Line kinds without a case of their own come out as a thin
// solid rule.
void addBorder(Page& page, QPointF from, QPointF to, int line, int colour, bool horizontal)
{
    if (line == Line::None)
        return;
    const QColor c = colourFromNumber(colour);
    switch (line) {
    case Line::Medium:
        page.rules.push_back({from, to, 1.5, c, false});
        break;
    case Line::Dotted:
        page.rules.push_back({from, to, 0.75, c, true});
        break;
    case Line::Double: {
        // The two rules of a double line move apart across its direction, one point to each side
        // of the cell's edge: up and down for a horizontal line, left and right for a vertical
        // one.
        const QPointF shift = horizontal ? QPointF(0, 1) : QPointF(1, 0);
        page.rules.push_back({from - shift, to - shift, 0.5, c, false});
        page.rules.push_back({from + shift, to + shift, 0.5, c, false});
        break;
    }
    default:
        page.rules.push_back({from, to, 0.5, c, false});
        break;
    }
}

// The three parts share one box over the full width between the margins and differ only in
// alignment, so long parts can overlap. The footer uses it too, with another top.
void placeHeader(Page& page, const HeaderParts& parts, double top, double width, const PageTextFont& font)
{
    const QRectF rect(SideMargin, top, width - 2 * SideMargin, font.pointSize * 1.5);
    const std::pair<const QString*, int> sections[] = {
        {&parts.left, Qt::AlignLeft}, {&parts.centre, Qt::AlignHCenter}, {&parts.right, Qt::AlignRight}};
    for (const auto& [text, align] : sections)
        if (!text->isEmpty())
            page.boxedTexts.push_back({rect, *text, font, Qt::black, align | Qt::AlignVCenter});
}

} // namespace

// Splits a header into left, centre and right while replacing its codes. Text goes to the centre
// until a code chooses another part: "&L&A&RPag. &P" on page 2 of Foglio1 gives "Foglio1" on the
// left and "Pag. 2" on the right. Going back to a part appends to it.
HeaderParts expandHeaderCodes(const QString& text, const QString& sheetName, const QString& title, int page, int pages)
{
    HeaderParts parts;
    QString* part = &parts.centre;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An "&" at the very end has no code after it and is printed as it is.
        if (text[i] != u'&' || i + 1 >= text.size()) {
            *part += text[i];
            continue;
        }
        // Steps over the code letter, so an unknown code disappears whole. Small letters work like
        // capitals.
        const QChar code = text[++i].toUpper();
        switch (code.unicode()) {
        case u'&': *part += u'&'; break;
        case u'A': *part += sheetName; break;
        case u'P': *part += QString::number(page); break;
        case u'N': *part += QString::number(pages); break;
        case u'F': *part += title; break;
        case u'D': *part += TodayText; break;
        case u'T': *part += QTime::currentTime().toString(QStringLiteral("HH:mm")); break;
        case u'L': part = &parts.left; break;
        case u'C': part = &parts.centre; break;
        case u'R': part = &parts.right; break;
        default: break;  // formatting codes of other programs print nothing
        }
    }
    return parts;
}

// Each page takes its number from the order in which it is made, so changing the order of the two
// band loops would also renumber the pages.
PageDocument layoutSheetPages(const SheetModel& sheet)
{
    PageDocument document;
    document.setup.landscape = sheet.landscapePrinting();
    document.setup.leftMargin = SideMargin;
    document.setup.topMargin = EdgeMargin;
    document.setup.bottomMargin = EdgeMargin;
    const double paperWidth = document.setup.width();
    const double paperHeight = document.setup.height();
    const int lastRow = sheet.lastUsedRow();
    const int lastCol = sheet.lastUsedColumn();
    // Sizes are kept in twips, 20 to a point: the default column of 960 is 48 points wide.
    auto width = [&](int col) { return sheet.columnWidthAt(col) / 20.0; };
    auto height = [&](int row) { return sheet.rowHeightAt(row) / 20.0; };
    const auto columnBands = bands(lastCol, paperWidth - 2 * SideMargin, width);
    const auto rowBands = bands(lastRow, paperHeight - 2 * EdgeMargin, height);
    // Counted before the first page is laid out, because "&N" may print the total on each page.
    const int pages = int(columnBands.size() * rowBands.size());
    const PageTextFont headerFont{sheet.sheetFontName(), sheet.sheetFontSize()};

    int number = 0;
    for (const auto& [col1, col2] : columnBands) {
        // Edges of the columns, one more than there are columns: two of 48 points give 50.4, 98.4
        // and 146.4. They are shared by all the pages of this column band.
        std::vector<double> left{SideMargin};
        for (int col = col1; col <= col2; ++col)
            left.push_back(left.back() + width(col));
        for (const auto& [row1, row2] : rowBands) {
            ++number;
            Page& page = document.pages.emplace_back();
            placeHeader(page, expandHeaderCodes(sheet.printHeaderText(), sheet.sheetName(), sheet.workbookTitle(), number, pages),
                HeaderDistance, paperWidth, headerFont);
            // Mirrors the header: the box ends as far from the lower edge of the paper as the
            // header starts from the upper one.
            placeHeader(page, expandHeaderCodes(sheet.printFooterText(), sheet.sheetName(), sheet.workbookTitle(), number, pages),
                paperHeight - HeaderDistance - headerFont.pointSize * 1.5, paperWidth, headerFont);
            // An empty sheet stops here, with header and footer already on its page.
            if (col2 < col1 || row2 < row1)
                continue;
            std::vector<double> top{EdgeMargin};
            for (int row = row1; row <= row2; ++row)
                top.push_back(top.back() + height(row));
            // Named copies: a lambda may not capture structured bindings under every compiler.
            const int firstCol = col1;
            const int firstRow = row1;
            // Takes sheet positions and turns them into places in this page's edge lists, so both
            // must lie within the current bands.
            auto cellRect = [&](int row, int col) {
                return QRectF(left[std::size_t(col - firstCol)], top[std::size_t(row - firstRow)], width(col), height(row));
            };
            if (sheet.gridLinesPrinted()) {
                // One line for each edge, the outer ones included, drawn over the whole band
                // whether its cells are filled or not.
                for (double y : top)
                    page.rules.push_back({QPointF(left.front(), y), QPointF(left.back(), y), 0.25, GridColour, false});
                for (double x : left)
                    page.rules.push_back({QPointF(x, top.front()), QPointF(x, top.back()), 0.25, GridColour, false});
            }
            for (int row = row1; row <= row2; ++row) {
                for (int col = col1; col <= col2; ++col) {
                    // Positions without a cell have nothing to print. A blank cell with a style
                    // goes on, for its fill and borders, and leaves at the empty text below.
                    if (!sheet.cellAt(row, col))
                        continue;
                    const CellStyle style = sheet.effectiveStyle(row, col);
                    const QRectF rect = cellRect(row, col);
                    // Only pattern 1 is filled, with the foreground colour; cells with other
                    // patterns print without a fill.
                    if (style.fillPattern == 1)
                        page.boxes.push_back({rect, colourFromNumber(style.fillForeground)});
                    // Each cell adds its own four sides, so an edge between two cells gets rules
                    // from both when both set it.
                    addBorder(page, rect.topLeft(), rect.bottomLeft(), style.borderStyle[Left], style.borderColour[Left], false);
                    addBorder(page, rect.topRight(), rect.bottomRight(), style.borderStyle[Right], style.borderColour[Right], false);
                    addBorder(page, rect.topLeft(), rect.topRight(), style.borderStyle[Top], style.borderColour[Top], true);
                    addBorder(page, rect.bottomLeft(), rect.bottomRight(), style.borderStyle[Bottom], style.borderColour[Bottom], true);

                    QString text = sheet.cellText(row, col);
                    if (text.isEmpty())
                        continue;
                    // Only numbers turn into "#" when they are too wide. Texts, booleans and
                    // errors keep their wording.
                    if (sheet.cellValue(row, col).kind == CellValue::Kind::Number) {
                        const TextMeasure measure(style);
                        // The room is the cell's own width less the padding on both sides, because
                        // a number may not borrow space from its neighbours.
                        text = fittedNumberText(text, rect.width() - 2 * CellPadding,
                            [&measure](const QString& shown) { return measure.width(shown); });
                    }
                    const int horizontal = sheet.shownAlignment(row, col);
                    // Texts run on over the empty cells beside them, as on screen.
                    QRectF box = rect;
                    // Bounded by the last column of this page, which also keeps cellRect inside
                    // its edge list. A text that would run further ends at the page's last column.
                    box.setRight(cellRect(row, sheet.textRunEnd(row, col, col2)).right());
                    // Whatever is neither left nor right is centred, and in the same way a
                    // vertical alignment that is neither top nor centre goes to the bottom.
                    int flags = horizontal == Align::Left ? Qt::AlignLeft
                        : horizontal == Align::Right      ? Qt::AlignRight
                                                          : Qt::AlignHCenter;
                    flags |= style.vertical == VAlign::Top ? Qt::AlignTop
                        : style.vertical == VAlign::Centre ? Qt::AlignVCenter
                                                           : Qt::AlignBottom;
                    if (style.wrap)
                        flags |= Qt::TextWordWrap;
                    // Padding is taken from the sides only; the text has the full height of the
                    // row.
                    page.boxedTexts.push_back({box.adjusted(CellPadding, 0, -CellPadding, 0), text, textFont(style),
                        colourFromNumber(style.fontColour), flags});
                }
            }
        }
    }
    return document;
}

} // namespace sheet
