/*
 * Converts between typed centimetres and twips with one shared factor, leaving the reading and
 * writing of decimals to the text and money helpers.
 */
#include "core/units/Centimetres.h"

#include "core/money/NumberFormat.h"
#include "core/text/NumericText.h"

#include <cmath>
#include <limits>

namespace {
constexpr double TwipsPerCentimetre = 567;
}

int CentimetresTextToTwips(QString text)
{
    const double twips = std::nearbyint(ParseDecimalCommaText(text) * TwipsPerCentimetre);
    // Written as a negated comparison so that a value that is not a number fails it too; out of
    // range gives 0.
    if (!(std::fabs(twips) <= std::numeric_limits<int>::max()))
        return 0;
    return int(twips);
}

QString TwipsToCentimetresText(double twips)
{
    return FormatNumber((twips + 0.0005) / TwipsPerCentimetre, QStringLiteral("###0.00"));
}
