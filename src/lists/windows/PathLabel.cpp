/*
 * Paints the label's text itself, because the wrap mode it needs is set through a QTextOption.
 */
#include "lists/windows/PathLabel.h"

#include <QPainter>
#include <QTextOption>

void PathLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(contentsRect()), text(), option);
}
