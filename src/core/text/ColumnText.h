#pragma once

#include <QString>
#include <QStringView>

// Columns of fixed-width lines written at the end of the line, for the reports and lists that write
// their lines by the thousand, without a text of their own for each column.

// `shown` cut or filled with blanks to `width`.
void AppendInColumn(QString& line, QStringView shown, int width);
// `shown` right-aligned in `width` by blanks on its left; a longer one is not cut.
void AppendRightAligned(QString& line, QStringView shown, int width);

// Printed figures are never cut: one that fits its column stands in it as usual, filled with
// blanks; a longer one stands whole with one blank between it and its neighbour on the side it
// grows towards, and pushes the rest of its line right.
// Right-aligned: "1.800.000,00" in 11 gives " 1.800.000,00".
QString RightAlignedWhole(QStringView figure, int width);
// Left-aligned: "1.800.000,00" in 11 gives "1.800.000,00 ".
QString LeftAlignedWhole(QStringView figure, int width);
