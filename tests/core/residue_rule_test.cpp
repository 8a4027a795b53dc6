// The cent rule of the residue an asset's card prints: under 0,0060 below the cent it is rounded
// down, from 0,0060 up it stays and prints as the next cent up.
#include "core/money/NumberFormat.h"
#include "core/money/ResidueRule.h"

#include <gtest/gtest.h>

TEST(ResidueRule, RoundsDownUnderSixTenThousandths)
{
    const struct {
        qint64 units;
        qint64 kept;
        const char* printed;
    } cases[] = {
        {104550, 104500, "10,45"},   // 0,0050 prints down, where the nearest cent would be up
        {104559, 104500, "10,45"},
        {104560, 104560, "10,46"},   // 0,0060 prints up
        {104599, 104599, "10,46"},
        {104500, 104500, "10,45"},
        {0, 0, "0,00"},
        // Below the cent is counted up from the cent under the residue: -10,4550 is 0,0050 above -10,46.
        {-104550, -104600, "-10,46"},
        {-104540, -104540, "-10,45"},  // 0,0060 above -10,46: stays
    };
    for (const auto& c : cases) {
        const FourDecimalAmount kept = ResidueToTheCent(FourDecimalAmount::fromUnits(c.units));
        EXPECT_EQ(kept.units(), c.kept) << c.units;
        EXPECT_EQ(FormatFourDecimalAmount(kept, QStringLiteral("###,###,##0.00")).toStdString(), c.printed) << c.units;
    }
}
