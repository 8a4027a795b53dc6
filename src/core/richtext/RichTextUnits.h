#pragma once

#include <QTextFormat>

// Rich-text documents are laid out at 96 units to the inch, so one unit is 15 twips and 0.75 points.
constexpr double TwipsPerUnit = 15.0;
constexpr double PointsPerUnit = 0.75;

inline double TwipsToUnits(double twips)
{
    return twips / TwipsPerUnit;
}

inline int UnitsToTwips(double units)
{
    return qRound(units * TwipsPerUnit);
}

// Page size and margins of a rich-text document in twips; 0 where the document gives none.
struct RichTextPage {
    int paperWidth = 0;
    int paperHeight = 0;
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;

    bool operator==(const RichTextPage&) const = default;
};
