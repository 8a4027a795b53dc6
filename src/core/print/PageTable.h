#pragma once

#include "core/print/PageDocument.h"

#include <QString>
#include <map>
#include <utility>

// A table of fixed cells laid on a page: columns of one width and rows of one height, in twips, each
// cell's text placed by an alignment code and cut at the cell's edges; a carriage return in a text
// begins a new line inside its cell.
struct PageTable {
    // Alignment codes: top, bottom or middle, each left, centred or right.
    enum Alignment {
        TopLeft = 0, TopCentre, TopRight,
        BottomLeft, BottomCentre, BottomRight,
        MiddleLeft, Middle, MiddleRight,
    };
    // Border codes: none, or lines around and between all cells.
    static constexpr int NoBorder = 0;
    static constexpr int AllBorders = 7;

    int columns = 0;
    int rows = 0;
    double columnWidth = 0;  // twips
    double rowHeight = 0;    // twips
    int alignment = TopLeft;
    int border = NoBorder;
    std::map<std::pair<int, int>, QString> cells;  // by row and column, both from 1

    // The Qt alignment flags of an alignment code (top left for an unknown code).
    static int QtAlignment(int code);
};

// Places the table on `page` with its top-left corner at `left`, `top` (points): a boxed text for
// each cell given a text, in row order, and the border's rules. Returns the table's height in points.
double PlaceTable(Page& page, const PageTable& table, const PrintFont& font, double left, double top);
