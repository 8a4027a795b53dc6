/*
 * Paints the same picture at eight sizes and gathers them in one icon, so Qt can pick a drawn size
 * instead of scaling a single one.
 */
#include "core/windows/look/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap drawIcon(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything below is in units of a 64 by 64 square. At size 16 the scale is 0.25, and a pen
    // of 1.6 becomes 0.4 pixels wide.
    painter.scale(size / 64.0, size / 64.0);

    // Green tile.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1E, 0x6B, 0x3A));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    // A ledger page with a folded corner.
    QPainterPath page;
    page.moveTo(15, 9);
    page.lineTo(41, 9);
    page.lineTo(50, 18);
    page.lineTo(50, 55);
    page.lineTo(15, 55);
    page.closeSubpath();
    painter.setBrush(QColor(0xFB, 0xFA, 0xF2));
    painter.drawPath(page);
    painter.setBrush(QColor(0xC9, 0xC6, 0xB4));
    // Fills the corner the page outline cuts off between (41, 9) and (50, 18).
    painter.drawPolygon(QPolygonF({QPointF(41, 9), QPointF(41, 18), QPointF(50, 18)}));

    // Ruled lines, a red margin line and two columns of figures.
    painter.setPen(QPen(QColor(0x7A, 0x9C, 0xC6), 1.6));
    // Gives lines at 24, 30, 36, 42 and 48.
    for (int y = 24; y <= 50; y += 6)
        painter.drawLine(QPointF(19, y), QPointF(46, y));
    painter.setPen(QPen(QColor(0xC0, 0x39, 0x2B), 1.6));
    painter.drawLine(QPointF(34, 14), QPointF(34, 52));
    painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 2.4, Qt::SolidLine, Qt::RoundCap));
    // Runs through 21, 27, 33, 39 and 45, so each figure sits 2.5 units above a ruled line. y % 4
    // alternates between 1 and 3, which varies the lengths: 9 and 6 at 21, then 6 and 8 at 27.
    for (int y = 21; y <= 45; y += 6) {
        painter.drawLine(QPointF(21, y + 0.5), QPointF(21 + (y % 4 == 1 ? 9 : 6), y + 0.5));
        painter.drawLine(QPointF(37, y + 0.5), QPointF(37 + (y % 4 == 1 ? 6 : 8), y + 0.5));
    }
    return picture;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(drawIcon(size));
    return icon;
}
