#pragma once

#include "core/money/Money.h"

// The residue left to depreciate as an asset's card prints it. The part below the cent is measured
// from the residue rounded down to the cent: under 0,0060 the residue is rounded down to the cent;
// from 0,0060 up it stays as it is, and the two-decimal format shows it as the next cent up. So
// 10,4550 prints 10,45 and 10,4560 prints 10,46.
FourDecimalAmount ResidueToTheCent(FourDecimalAmount residue);
