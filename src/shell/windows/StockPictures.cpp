/*
 * Computes the backgrounds and colours from fixed RGB values. The dialog picture is derived from
 * the tab colour of the same style, so the tabs and the pages behind them match.
 */
#include "shell/windows/StockPictures.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

namespace {

QPixmap gradientTile(const QColor& top, const QColor& bottom, int size)
{
    QPixmap tile(size, size);
    QPainter painter(&tile);
    QLinearGradient gradient(0, 0, size, size);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(tile.rect(), gradient);
    return tile;
}

} // namespace

QBrush MainBackgroundPicture()
{
    // Stretched over the whole area, so it shows no seams at any size.
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setCoordinateMode(QGradient::StretchToDeviceMode);
    gradient.setColorAt(0, QColor(226, 234, 243));
    gradient.setColorAt(1, QColor(176, 196, 222));
    return QBrush(gradient);
}

// Style 3 has no case of its own: it takes the grey default, as does any number other than 1 or 2.
QColor DialogTabColor(int style)
{
    switch (style) {
    case 1: return QColor(215, 240, 247);
    case 2: return QColor(195, 229, 247);
    default: return QColor(224, 224, 224);
    }
}

QPixmap DialogBackgroundPicture(int style)
{
    const QColor tab = DialogTabColor(style);
    // The grey 224 runs from about 242 at the top left to about 215 at the bottom right.
    return gradientTile(tab.lighter(108), tab.darker(104), 256);
}

// For example, 0x004080FF gives red 255, green 128 and blue 64. Bits 24 to 30 are ignored.
QColor StoredColor(std::int32_t value)
{
    if (value < 0)
        return QApplication::palette().color(QPalette::Dark);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
