/*
 * Draws each icon with vector shapes on a transparent square pixmap. MessageIconPixmap prepares
 * the painter and hands it to one drawing function, which sets its own pen and brush.
 */
#include "core/windows/messages/MessageIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The shapes below use fixed coordinates on this 36-unit grid, so a change here alone would crop
// them or leave them off centre.
constexpr int Side = 36;

void drawSymbol(QPainter& p, const QRectF& box, const QString& symbol, const QColor& colour)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    // A size in pixels keeps the symbol in proportion to the shapes whatever the screen's
    // resolution.
    font.setPixelSize(22);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, symbol);
}

void drawExclamation(QPainter& p)
{
    QPainterPath triangle;
    triangle.moveTo(18, 2);
    triangle.lineTo(34, 32);
    triangle.lineTo(2, 32);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(120, 90, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 214, 0));
    p.drawPath(triangle);
    // The box starts at 10, not at the triangle's tip, so the mark is centred at height 21, where
    // the triangle is wide enough for it.
    drawSymbol(p, QRectF(2, 10, 32, 22), QStringLiteral("!"), Qt::black);
}

// A round speech bubble with a small tail at the lower left.
void drawBubble(QPainter& p, const QColor& fill, const QString& symbol)
{
    QPainterPath bubble;
    bubble.addEllipse(QRectF(2, 1, 32, 28));
    QPainterPath tail;
    tail.moveTo(7, 22);
    tail.lineTo(4, 35);
    tail.lineTo(16, 27);
    tail.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(fill);
    // Uniting the paths gives one outline; drawn separately, their borders would cross where the
    // tail enters the bubble.
    p.drawPath(bubble.united(tail));
    drawSymbol(p, QRectF(2, 1, 32, 28), symbol, QColor(0, 70, 180));
}

void drawStop(QPainter& p)
{
    p.setPen(QPen(QColor(120, 0, 0), 1.5));
    p.setBrush(QColor(210, 20, 20));
    p.drawEllipse(QRectF(2, 2, 32, 32));
    p.setPen(QPen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.5, 11.5), QPointF(24.5, 24.5));
    p.drawLine(QPointF(24.5, 11.5), QPointF(11.5, 24.5));
}

} // namespace

QPixmap MessageIconPixmap(MessageIcon icon)
{
    QPixmap pixmap(Side, Side);
    // A new pixmap's content is undefined, so it is cleared before anything is painted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
    case MessageIcon::Exclamation: drawExclamation(p); break;
    case MessageIcon::Information: drawBubble(p, Qt::white, QStringLiteral("i")); break;
    case MessageIcon::Question: drawBubble(p, Qt::white, QStringLiteral("?")); break;
    case MessageIcon::Stop: drawStop(p); break;
    }
    return pixmap;
}
