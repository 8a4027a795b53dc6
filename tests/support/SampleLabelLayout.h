#pragma once

#include "office/labels/LabelLayout.h"

// A layout of three columns of eight address labels on a paper of custom height, with a bold and
// underlined font, a fraction of a point in its size and texts with accents, commas and blanks.
inline LabelLayout SampleLabelLayout()
{
    LabelLayout layout;
    layout.paper = LabelLayout::CustomHeight;
    layout.customHeight = 250;
    layout.columns = 3;
    layout.rows = 8;
    layout.width = 70;
    layout.height = 36;
    layout.leftMargin = 0;
    layout.topMargin = 4.5;
    layout.font = PrintFont{QStringLiteral("Arial"), 10.5};
    layout.font.bold = true;
    layout.font.underline = true;
    layout.alignment = 0;
    layout.lines = {QStringLiteral("Spett.le Ditta, già Rossi"), QStringLiteral("   Via Roma 1"), QString(), QString(),
                    QStringLiteral("20100 Milano")};
    return layout;
}
