#pragma once

#include <QString>

class QAbstractItemView;

// The width a list's item takes to show `text` whole in the list's font: the text itself and the
// margins the style leaves on either side of an item's text.
int ItemWidthForText(const QAbstractItemView* view, const QString& text);

// The width a one-column list takes to show `text` whole on every line: the item, the list's frame
// and its vertical scroll bar.
int ListWidthForText(const QAbstractItemView* view, const QString& text);
