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

// The largest length RTF writers allow (22 inches, in twips): lengths, indents and cell widths
// are kept within it.
constexpr int MaxPaperTwips = 31680;

// The largest page length or margin a document may give, in twips: larger values are no page.
constexpr int MaxPageTwips = 200000;

// Page size and margins in twips, in the order the word processor's documents keep them (signed
// 32-bit); 0 where a document gives none.
struct PageTwips {
    qint32 marginLeft = 0;
    qint32 marginTop = 0;
    qint32 marginRight = 0;
    qint32 marginBottom = 0;
    qint32 height = 0;
    qint32 width = 0;

    bool operator==(const PageTwips&) const = default;
};
