#include "support/RichTextDescription.h"

#include "core/richtext/RichTextFields.h"
#include "core/richtext/RichTextPictures.h"
#include "core/richtext/RichTextUnits.h"

#include <QCryptographicHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <map>

namespace {

QString twips(double units)
{
    return QString::number(UnitsToTwips(units));
}

QString blockLine(const QTextBlockFormat& f)
{
    QStringList parts{QStringLiteral("P")};
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    parts << (a & Qt::AlignRight ? "right" : a & Qt::AlignHCenter ? "centre" : a & Qt::AlignJustify ? "justify" : "left");
    parts << "li=" + twips(f.leftMargin()) << "ri=" + twips(f.rightMargin()) << "fi=" + twips(f.textIndent())
          << "sb=" + twips(f.topMargin()) << "sa=" + twips(f.bottomMargin());
    if (f.lineHeightType() == QTextBlockFormat::ProportionalHeight && qRound(f.lineHeight()) != 100)
        parts << "line=" + QString::number(f.lineHeight()) + "%";
    else if (f.lineHeightType() == QTextBlockFormat::FixedHeight)
        parts << "line=exactly" + twips(f.lineHeight());
    else if (f.lineHeightType() == QTextBlockFormat::MinimumHeight)
        parts << "line=atleast" + twips(f.lineHeight());
    for (const QTextOption::Tab& tab : f.tabPositions())
        parts << "tab" + QString::number(tab.type) + "@" + twips(tab.position);
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        parts << "newpage";
    return parts.join(u' ');
}

} // namespace

QString DescribeRichText(const QTextDocument& document)
{
    QStringList lines;
    std::map<int, int> fieldOrder;
    std::map<QTextTable*, int> tableOrder;
    const QString defaultFamily = document.defaultFont().family();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString place;
        if (QTextTable* table = QTextCursor(block).currentTable()) {
            const auto [it, added] = tableOrder.emplace(table, static_cast<int>(tableOrder.size()) + 1);
            const QTextTableCell cell = table->cellAt(block.position());
            const QTextTableFormat tf = table->format();
            if (added) {
                QStringList widths;
                for (const QTextLength& w : tf.columnWidthConstraints())
                    widths << QString::number(w.type()) + ":" + twips(w.rawValue());
                lines << QStringLiteral("T%1 %2x%3 border=%4 widths=%5")
                             .arg(it->second)
                             .arg(table->rows())
                             .arg(table->columns())
                             .arg(tf.border() > 0)
                             .arg(widths.join(u','));
            }
            place = QStringLiteral("T%1(%2,%3) ").arg(it->second).arg(cell.row()).arg(cell.column());
        }
        lines << place + blockLine(block.blockFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            if (f.isImageFormat()) {
                const QTextImageFormat image = f.toImageFormat();
                const QByteArray bytes = PictureBytes(document, image.name());
                lines << QStringLiteral("  picture %1x%2 %3")
                             .arg(twips(image.width()), twips(image.height()),
                                 QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
                continue;
            }
            const QStringList families = f.fontFamilies().toStringList();
            QStringList parts{"  \"" + fragment.text() + "\"",
                families.isEmpty() ? defaultFamily : families.first(),
                QString::number(f.fontPointSize() > 0 ? f.fontPointSize() : document.defaultFont().pointSizeF())};
            if (f.fontWeight() > QFont::Medium)
                parts << "bold";
            if (f.fontItalic())
                parts << "italic";
            if (f.fontUnderline())
                parts << "underline";
            if (f.fontStrikeOut())
                parts << "strike";
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                parts << "colour=" + f.foreground().color().name();
            if (f.hasProperty(QTextFormat::BackgroundBrush))
                parts << "background=" + f.background().color().name();
            if (const int field = f.intProperty(FieldNumberProperty); field > 0) {
                const auto [order, added] = fieldOrder.emplace(field, static_cast<int>(fieldOrder.size()) + 1);
                parts << "field" + QString::number(order->second);
            }
            lines << parts.join(u' ');
        }
    }
    return lines.join(u'\n');
}
