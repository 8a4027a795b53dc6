/*
 * Turns an image about its top left corner, then shifts the result so that its bounding box starts
 * at the canvas's origin.
 */
#include "core/imaging/ImageTurn.h"

#include <QPainter>
#include <QTransform>

QImage TurnImage(const QImage& image, int hundredthsOfDegree, const QColor& fill)
{
    if (image.isNull())
        return image;
    // Brings any angle, negative ones too, into 0..35999: -9000 becomes 27000.
    const int angle = ((hundredthsOfDegree % 36000) + 36000) % 36000;
    QTransform turn;
    turn.rotate(angle / 100.0);
    if (angle % 9000 == 0)
        return image.transformed(turn);
    const QRectF canvas = turn.mapRect(QRectF(image.rect()));
    QImage turned(canvas.size().toSize(), image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    turned.fill(fill);
    QPainter painter(&turned);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(-canvas.topLeft());
    painter.setTransform(turn, true);
    painter.drawImage(0, 0, image);
    return turned;
}
