/*
 * Adds up the pixels a text needs in a view; the list width includes the vertical scroll bar even
 * while none shows.
 */
#include "core/windows/lists/ItemTextRoom.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QStyle>

#include <cmath>

int ItemWidthForText(const QAbstractItemView* view, const QString& text)
{
    // The style's margin around an item's text, as its item drawing leaves it.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // Rounding up saves the last fraction: 50.2 with a margin of 3 takes 51 + 6 = 57.
    return int(std::ceil(QFontMetricsF(view->font()).horizontalAdvance(text))) + 2 * margin;
}

int ListWidthForText(const QAbstractItemView* view, const QString& text)
{
    return ItemWidthForText(view, text) + 2 * view->frameWidth()
        + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
}
