#include "core/sheet/SheetFonts.h"

#include "core/fonts/DesignFont.h"
#include "core/print/PrintFonts.h"

#include <QHash>

#include <array>
#include <memory>

namespace sheet {

struct AdvanceTable {
    explicit AdvanceTable(const QFont& font) : metrics(PrinterResolutionMetrics(font)) { latin.fill(-1); }

    double advance(QChar c)
    {
        if (c.unicode() < latin.size()) {
            double& cached = latin[c.unicode()];
            if (cached < 0)
                cached = metrics.horizontalAdvance(c) * PrinterUnitPoints;
            return cached;
        }
        return metrics.horizontalAdvance(c) * PrinterUnitPoints;
    }

    QFontMetricsF metrics;
    std::array<double, 256> latin;
};

namespace {

QString fontKey(const CellStyle& style)
{
    return style.fontName.toLower() + u'|' + QString::number(style.fontSize) + u'|' + QChar(u'0' + style.bold)
        + QChar(u'0' + style.italic);
}

} // namespace

QFont cellFont(const CellStyle& style)
{
    QFont font = DesignFont(style.fontName, style.fontSize > 0 ? style.fontSize : 10);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeout);
    return font;
}

TextMeasure::TextMeasure(const CellStyle& style)
{
    static QHash<QString, std::shared_ptr<AdvanceTable>> tables;
    std::shared_ptr<AdvanceTable>& table = tables[fontKey(style)];
    if (!table)
        table = std::make_shared<AdvanceTable>(cellFont(style));
    m_table = table;
}

double TextMeasure::width(const QString& text) const
{
    double width = 0;
    for (QChar c : text)
        width += m_table->advance(c);
    return width;
}

} // namespace sheet
