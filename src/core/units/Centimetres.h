#pragma once

#include <QString>

// Page measures typed in centimetres, kept in twips (567 twips to the centimetre).

// "2,5" gives 1418: the value times 567, halves rounded to the even neighbour. The caller's text
// is left as it is; a text without digits gives 0.
int CentimetresTextToTwips(QString text);

// 1440 gives "2,54": at least one integer digit, no grouping, two decimals after a comma.
QString TwipsToCentimetresText(double twips);
