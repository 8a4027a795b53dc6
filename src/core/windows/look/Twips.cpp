/*
 * Converts between twips and pixels from the primary screen's logical resolution, asked anew at
 * each call, with the two axes kept apart because their resolutions may differ.
 */
#include "core/windows/look/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double FallbackDpi = 96.0; // no screen yet (or none at all)

double logicalDpiX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : FallbackDpi;
}

double logicalDpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : FallbackDpi;
}

} // namespace

double TwipsPerPixelX()
{
    // At 96 dots to the inch a pixel is 1440 / 96 = 15 twips.
    return TwipsPerInch / logicalDpiX();
}

double TwipsPerPixelY()
{
    return TwipsPerInch / logicalDpiY();
}

int TwipsToPixelsX(double twips)
{
    // Rounds to the nearest pixel: at 15 twips to the pixel, 100 twips are 6.67 and become 7.
    return static_cast<int>(std::lround(twips / TwipsPerPixelX()));
}

int TwipsToPixelsY(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixelY()));
}

double PixelsToTwipsX(double pixels)
{
    // Not rounded, so fractions of a twip stay for further sums.
    return pixels * TwipsPerPixelX();
}

double PixelsToTwipsY(double pixels)
{
    return pixels * TwipsPerPixelY();
}

void PlaceInTwips(QWidget* widget, double left, double top, double width, double height)
{
    // Place and size are rounded separately, so a right edge may fall a pixel away from the
    // rounded sum of left and width.
    widget->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}

void PlaceInTwips(QWidget* widget, const TwipsRect& place)
{
    PlaceInTwips(widget, place.left, place.top, place.width, place.height);
}
