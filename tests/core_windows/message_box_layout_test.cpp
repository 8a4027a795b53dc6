/*
 * Checks how MessageBoxGeometryFor turns a text width into the places of a message box's label and
 * buttons, taking values on both sides of each width where the layout changes.
 */
#include "core/windows/messages/MessageBoxLayout.h"

#include <gtest/gtest.h>

namespace {

struct WidthCase {
    double textWidth;
    int windowWidth, label1Left, label1Top, label1Width, okLeft, yesLeft, noLeft;
    bool centred;
};

TEST(MessageBoxGeometry, WidthClassesAndShortTextAtTheirExactBounds)
{
    // Each bound belongs to the wider class: 6749.9 still gives a window of 4785, while 6750 gives
    // 6795. At 2800 the window keeps its width, but the label moves from 1 to 960 and its text is
    // no longer centred.
    const WidthCase cases[] = {
        {0, 4785, 1, 480, 4780, 1665, 1050, 2385, true},
        {2799.9, 4785, 1, 480, 4780, 1665, 1050, 2385, true},
        {2800, 4785, 960, 480, 3375, 1665, 1050, 2385, false},
        {6749.9, 4785, 960, 480, 3375, 1665, 1050, 2385, false},
        {6750, 6795, 960, 300, 5295, 2670, 2062, 3397, false},
        {17999, 6795, 960, 300, 5295, 2670, 2062, 3397, false},
        {18000, 9015, 960, 360, 7575, 3780, 3172, 4507, false},
        {26999, 9015, 960, 360, 7575, 3780, 3172, 4507, false},
        {27000, 11235, 960, 240, 9855, 4890, 4282, 5617, false},
        {90000, 11235, 960, 240, 9855, 4890, 4282, 5617, false},
    };
    for (const WidthCase& c : cases) {
        // Names the text width in the failure output, since all the rows share the same checks.
        SCOPED_TRACE(c.textWidth);
        const MessageBoxGeometry g = MessageBoxGeometryFor(c.textWidth);
        EXPECT_EQ(g.windowWidth, c.windowWidth);
        EXPECT_EQ(g.label1Left, c.label1Left);
        EXPECT_EQ(g.label1Top, c.label1Top);
        EXPECT_EQ(g.label1Width, c.label1Width);
        EXPECT_EQ(g.okLeft, c.okLeft);
        EXPECT_EQ(g.yesLeft, c.yesLeft);
        EXPECT_EQ(g.noLeft, c.noLeft);
        EXPECT_EQ(g.centredText, c.centred);
    }
}

} // namespace
