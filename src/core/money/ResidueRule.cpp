/*
 * Drops the part of a residue below the cent when it is under 60 ten-thousandths, else returns the
 * residue unchanged.
 */
#include "core/money/ResidueRule.h"

namespace {

constexpr qint64 UnitsPerCent = 100;
constexpr qint64 KeptFrom = 60;  // 0,0060

} // namespace

FourDecimalAmount ResidueToTheCent(FourDecimalAmount residue)
{
    const qint64 units = residue.units();
    // The remainder takes the sign of the residue; adding 100 measures from the cent below, so -30
    // gives 70.
    qint64 below = units % UnitsPerCent;
    if (below < 0)
        below += UnitsPerCent;
    return below < KeptFrom ? FourDecimalAmount::fromUnits(units - below) : residue;
}
