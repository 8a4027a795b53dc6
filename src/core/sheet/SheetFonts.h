#pragma once

#include "core/sheet/CellStyle.h"

#include <QFont>
#include <QString>

#include <memory>

namespace sheet {

// The installed font that draws a cell of this style (its font filled in from the sheet's).
QFont cellFont(const CellStyle& style);

struct AdvanceTable;

// Widths in points of texts in a cell font, summed from cached character advances: fitting a
// column over a hundred thousand cells must not lay out each text.
class TextMeasure {
public:
    explicit TextMeasure(const CellStyle& style);
    double width(const QString& text) const;

private:
    std::shared_ptr<AdvanceTable> m_table;
};

} // namespace sheet
