/*
 * Builds the fonts for cell styles and measures texts with advance tables that TextMeasure objects
 * of the same font share.
 */
#include "core/sheet/SheetFonts.h"

#include "core/fonts/DesignFont.h"
#include "core/print/PrintFonts.h"

#include <QHash>

#include <memory>

namespace sheet {

namespace {

// Underline and strikeout are left out because they don't change the width of a character.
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
    // The tables stay until the program ends, so one is built only for the first style with a
    // given key.
    static QHash<QString, std::shared_ptr<CharacterAdvances>> tables;
    std::shared_ptr<CharacterAdvances>& table = tables[fontKey(style)];
    if (!table)
        table = std::make_shared<CharacterAdvances>(cellFont(style));
    m_table = table;
}

double TextMeasure::width(const QString& text) const
{
    return m_table->width(text);
}

} // namespace sheet
