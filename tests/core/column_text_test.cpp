// Printed figures in fixed columns: in place when they fit, whole and one blank apart when not.
#include "core/text/ColumnText.h"

#include <gtest/gtest.h>

namespace {

TEST(FiguresInColumns, NeverCut)
{
    struct Case {
        const char* figure;
        int width;
        const char* right;
        const char* left;
    };
    const Case cases[] = {
        {"0,00", 8, "    0,00", "0,00    "},
        {"100,00", 6, "100,00", "100,00"},                          // exactly its width: no blank added
        {"100,00", 5, " 100,00", "100,00 "},                        // one longer: whole, one blank apart
        {"1.800.000,00", 11, " 1.800.000,00", "1.800.000,00 "},
        {"-12.345.678,90", 12, " -12.345.678,90", "-12.345.678,90 "},
        {"", 3, "   ", "   "},
    };
    for (const Case& c : cases) {
        const QString figure = QString::fromLatin1(c.figure);
        EXPECT_EQ(RightAlignedWhole(figure, c.width), QString::fromLatin1(c.right)) << c.figure << " in " << c.width;
        EXPECT_EQ(LeftAlignedWhole(figure, c.width), QString::fromLatin1(c.left)) << c.figure << " in " << c.width;
    }
}

} // namespace
