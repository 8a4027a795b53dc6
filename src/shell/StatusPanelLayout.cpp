/*
 * Places the status panel's controls at fixed twip offsets from half the window's width: a width
 * of 12000 puts Line5 at 6000.
 */
#include "shell/StatusPanelLayout.h"

std::array<StatusPanelPlace, 9> StatusPanelPlaces(double windowWidthTwips)
{
    const float mid = float(windowWidthTwips / 2);
    return {{
        {"Line1", mid - 960},
        {"Line2", mid - 951},
        {"Line5", mid},
        {"Line3", mid + 9},
        {"Line6", mid + 960},
        {"Line4", mid + 969},
        {"Label2", mid - 840},
        {"Label3", mid + 120},
        {"Label4", mid + 1200},
    }};
}
