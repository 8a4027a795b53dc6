/*
 * Checks the conversions between twips and pixels, at 1440 twips to the logical inch, against the
 * primary screen's own resolution, and the placing of a widget through them.
 */
#include "core/windows/look/Twips.h"
#include "support/WidgetTestApp.h"

#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

TEST(Twips, ConvertAtTheScreensLogicalInch)
{
    WidgetTestApp app;
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TwipsToPixelsX(1440), qRound(screen->logicalDotsPerInchX()));
    EXPECT_EQ(TwipsToPixelsY(2880), qRound(2 * screen->logicalDotsPerInchY()));
    EXPECT_DOUBLE_EQ(PixelsToTwipsX(screen->logicalDotsPerInchX()), 1440.0);
    EXPECT_DOUBLE_EQ(PixelsToTwipsY(100) / 100, TwipsPerPixelY());
    // Whole pixels survive the round trip: at 96 dots per inch, 37 become 555 twips.
    EXPECT_EQ(TwipsToPixelsX(PixelsToTwipsX(37)), 37);

    QWidget widget;
    PlaceInTwips(&widget, 1440, 720, 2880, 1440);
    EXPECT_EQ(widget.geometry(), QRect(TwipsToPixelsX(1440), TwipsToPixelsY(720), TwipsToPixelsX(2880),
                                       TwipsToPixelsY(1440)));
}
