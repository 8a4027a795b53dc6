#include "core/sheet/CellStyle.h"

namespace sheet {

QColor colourFromNumber(int number)
{
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

int numberFromColour(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

quint32 StyleTable::intern(const CellStyle& style)
{
    // Sheets use a handful of styles: a linear search beats hashing every member.
    for (std::size_t i = 0; i < m_styles.size(); ++i)
        if (m_styles[i] == style)
            return quint32(i);
    m_styles.push_back(style);
    return quint32(m_styles.size() - 1);
}

void StyleTable::clear()
{
    m_styles.assign(1, CellStyle{});
}

} // namespace sheet
