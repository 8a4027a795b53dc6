/*
 * Paints a made-up program window with a title bar, four fields and a table, sized from the
 * picture and coloured from the accent. It works from the top down: y holds the next free height,
 * and the table takes what is left above the bottom margin.
 */
#include "shell/windows/ProductPictures.h"

#include <QPainter>

QPixmap ProductPicture(const QSize& size, const QString& title, const QColor& accent)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 4 leaves room for the 2-pixel outline, which would be cut off at the picture's
    // edge.
    const QRectF frame = QRectF(picture.rect()).adjusted(4, 4, -4, -4);
    painter.setPen(QPen(accent.darker(140), 2));
    painter.setBrush(QColor(248, 248, 244));
    painter.drawRoundedRect(frame, 8, 8);

    // Title bar.
    const QRectF bar(frame.left(), frame.top(), frame.width(), std::max(24.0, frame.height() / 14));
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawRoundedRect(bar, 8, 8);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(int(bar.height() * 0.5));
    painter.setFont(font);
    painter.drawText(bar.adjusted(12, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft, title);

    // A form of labelled fields, then a table of rows.
    const double margin = frame.width() / 20;
    // For a picture 400 high the frame is 392, so the bar is 28, its text 14 pixels and a row 392
    // / 24, about 16.3; the minimums take over in small pictures.
    const double row = std::max(12.0, frame.height() / 24);
    double y = bar.bottom() + margin;
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    for (int field = 0; field < 4; ++field, y += row * 1.4) {
        painter.setBrush(QColor(220, 220, 215));
        painter.drawRect(QRectF(frame.left() + margin, y, frame.width() * 0.2, row * 0.7));
        painter.setBrush(Qt::white);
        // The boxes widen by 0.08 of the frame each time: 0.25, 0.33, 0.41, 0.49.
        painter.drawRect(QRectF(frame.left() + margin + frame.width() * 0.25, y, frame.width() * (0.25 + 0.08 * field), row * 0.8));
    }
    y += margin / 2;
    const QRectF table(frame.left() + margin, y, frame.width() - 2 * margin, frame.bottom() - y - margin);
    painter.setBrush(Qt::white);
    painter.drawRect(table);
    painter.fillRect(QRectF(table.left(), table.top(), table.width(), row), accent.lighter(170));
    for (double line = table.top() + row; line < table.bottom(); line += row)
        painter.drawLine(QPointF(table.left(), line), QPointF(table.right(), line));
    for (double column : {0.15, 0.55, 0.75})
        painter.drawLine(QPointF(table.left() + table.width() * column, table.top()),
                         QPointF(table.left() + table.width() * column, table.bottom()));
    return picture;
}
