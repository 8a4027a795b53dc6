#include "core/imaging/ImageTurn.h"

#include <gtest/gtest.h>

namespace {

// 3 by 2 pixels, each a colour of its own.
QImage sample()
{
    QImage image(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(10 * x, 100 + 10 * y, 0));
    return image;
}

// Turns clockwise: quarter turns swap the sides and move every pixel exactly; a full turn and the
// negative of three quarters land where they should.
TEST(ImageTurn, QuarterTurnsMovePixels)
{
    const QImage image = sample();
    const QImage quarter = TurnImage(image, 9000, Qt::white);
    ASSERT_EQ(quarter.size(), QSize(2, 3));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(quarter.pixel(1 - y, x), image.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(TurnImage(image, -27000, Qt::white), quarter);
    EXPECT_EQ(TurnImage(TurnImage(quarter, 9000, Qt::white), 18000, Qt::white), image);
    EXPECT_EQ(TurnImage(image, 36000, Qt::white), image);
}

// Another angle enlarges the canvas to hold the whole turned image and paints its corners white.
TEST(ImageTurn, OtherAnglesFillTheCornersWhite)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QImage turned = TurnImage(image, 4500, Qt::white);
    EXPECT_GE(turned.width(), 42);
    EXPECT_GE(turned.height(), 42);
    EXPECT_EQ(turned.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(turned.pixel(turned.width() - 1, turned.height() - 1), qRgb(255, 255, 255));
    EXPECT_EQ(turned.pixel(turned.width() / 2, turned.height() / 2), qRgb(0, 0, 0));
}

} // namespace
