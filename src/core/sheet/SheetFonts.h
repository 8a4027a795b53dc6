#pragma once

#include "core/sheet/CellStyle.h"

#include <QFont>
#include <QString>

#include <memory>

class CharacterAdvances;

namespace sheet {

// The installed font that draws a cell of this style (its font filled in from the sheet's).
QFont cellFont(const CellStyle& style);

// Widths in points of texts in a cell font.
class TextMeasure {
public:
    explicit TextMeasure(const CellStyle& style);
    double width(const QString& text) const;

private:
    std::shared_ptr<CharacterAdvances> m_table;
};

} // namespace sheet
