#pragma once

#include "core/sheet/SheetNumberText.h"

#include <QColor>
#include <QString>

#include <array>
#include <vector>

namespace sheet {

// Colours are numbers as the records keep them: red in the lowest byte, then green, then blue.
QColor colourFromNumber(int number);
int numberFromColour(const QColor& colour);

// Horizontal alignment codes; 1 lets numbers go right and texts left.
namespace Align {
constexpr int General = 1;
constexpr int Left = 2;
constexpr int Centre = 3;
constexpr int Right = 4;
constexpr int CentreAcross = 7;
} // namespace Align
// Vertical alignment codes.
namespace VAlign {
constexpr int Top = 1;
constexpr int Centre = 2;
constexpr int Bottom = 3;
} // namespace VAlign
// Line styles of borders: 0 none, 1 thin, 2 medium, 4 dotted, 6 double.
namespace Line {
constexpr int None = 0;
constexpr int Thin = 1;
constexpr int Medium = 2;
constexpr int Dotted = 4;
constexpr int Double = 6;
} // namespace Line
enum Side { Left = 0, Right = 1, Top = 2, Bottom = 3 };

// Everything a cell shows besides its value. An empty font name or a zero size take the sheet's
// font, which `SetSelectionFont` sets.
struct CellStyle {
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int fontColour = 0;
    int fillPattern = 0;  // 0 none, 1 solid
    int fillForeground = 0xFFFFFF;
    int fillBackground = 0xFFFFFF;
    std::array<int, 4> borderStyle{};
    std::array<int, 4> borderColour{};
    int horizontal = Align::General;
    bool wrap = false;
    int vertical = VAlign::Bottom;
    QString numberFormat = GeneralFormat;

    bool operator==(const CellStyle&) const = default;
};

// The styles of a sheet, each kept once; cells hold an index, 0 being the plain style.
class StyleTable {
public:
    StyleTable() { m_styles.emplace_back(); }

    const CellStyle& at(quint32 index) const { return m_styles[index < m_styles.size() ? index : 0]; }
    quint32 intern(const CellStyle& style);
    std::size_t size() const { return m_styles.size(); }
    void clear();

private:
    std::vector<CellStyle> m_styles;
};

} // namespace sheet
