/*
 * Paints a 20 by 20 pixel icon on a transparent ground for each tool. TextToolPicture prepares the
 * pixmap, pen and antialiasing, then draws in its switch or hands the painter to drawLines or
 * drawMagnifier, which rely on the state set before. QPixmap needs a running GUI application, so
 * no call may come from a static initialiser.
 */
#include "core/windows/richtext/TextToolPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int Side = 20;

void drawLines(QPainter& painter, TextTool tool)
{
    const int lengths[] = {16, 10, 14, 8};
    for (int i = 0; i < 4; ++i) {
        const int length = lengths[i];
        // For length 10, left is 2 for AlignLeft, 18 - 10 = 8 for AlignRight and (20 - 10) / 2 = 5
        // for Centre. The longest line, 16, starts at 2 in all three cases.
        const int left = tool == TextTool::AlignLeft ? 2 : tool == TextTool::AlignRight ? 18 - length : (Side - length) / 2;
        painter.drawLine(left, 3 + 4 * i, left + length - 1, 3 + 4 * i);
    }
}

void drawMagnifier(QPainter& painter, bool forward)
{
    painter.drawEllipse(QRect(6, 2, 10, 10));
    painter.drawLine(8, 11, 4, 16);
    QPainterPath arrow;
    // The two arrow heads mirror each other about x = 10: forward runs from 13 to its tip at 19,
    // backward from 7 to its tip at 1.
    const int tip = forward ? 19 : 1;
    const int back = forward ? 13 : 7;
    arrow.moveTo(tip, 16);
    arrow.lineTo(back, 13);
    arrow.lineTo(back, 19);
    arrow.closeSubpath();
    painter.fillPath(arrow, QColor(0, 110, 0));
}

} // namespace

QIcon TextToolPicture(TextTool tool)
{
    QPixmap picture(Side, Side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Antialiasing is off for the alignment tools, since it would spread their one-pixel
    // horizontal lines over two rows and blur them.
    painter.setRenderHint(QPainter::Antialiasing, tool != TextTool::AlignLeft && tool != TextTool::Centre
                                                      && tool != TextTool::AlignRight);
    painter.setPen(QPen(Qt::black, 1.5));
    switch (tool) {
    case TextTool::AlignLeft:
    case TextTool::Centre:
    case TextTool::AlignRight:
        painter.setPen(QPen(Qt::black, 1));
        drawLines(painter, tool);
        break;
    case TextTool::Font: {
        QFont font(QStringLiteral("Serif"));
        font.setPixelSize(15);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, Side, 16), Qt::AlignCenter, QStringLiteral("A"));
        painter.fillRect(QRect(3, 16, 14, 3), QColor(200, 0, 0));
        break;
    }
    case TextTool::Print:
        painter.drawRect(QRect(5, 2, 10, 6));
        painter.setBrush(QColor(210, 210, 210));
        painter.drawRect(QRect(2, 8, 16, 7));
        // The white sheet is painted last so that it covers the lower part of the grey body; in
        // another order the body would hide it.
        painter.setBrush(Qt::white);
        painter.drawRect(QRect(5, 13, 10, 5));
        break;
    case TextTool::Today:
        painter.setBrush(Qt::white);
        painter.drawRect(QRect(2, 3, 16, 15));
        // The band covers the top of the outline, and the digit is centred in the 11 rows left
        // below it.
        painter.fillRect(QRect(2, 3, 16, 4), QColor(200, 0, 0));
        painter.drawText(QRect(2, 7, 16, 11), Qt::AlignCenter, QStringLiteral("1"));
        break;
    case TextTool::SearchBackward:
    case TextTool::SearchForward:
        drawMagnifier(painter, tool == TextTool::SearchForward);
        break;
    }
    return QIcon(picture);
}
