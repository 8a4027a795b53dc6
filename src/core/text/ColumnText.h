#pragma once

#include <QString>
#include <QStringView>

// Columns of fixed-width lines written at the end of the line, for the reports and lists that write
// their lines by the thousand, without a text of their own for each column.

// `shown` cut or filled with blanks to `width`.
void AppendInColumn(QString& line, QStringView shown, int width);
// `shown` right-aligned in `width` by blanks on its left; a longer one is not cut.
void AppendRightAligned(QString& line, QStringView shown, int width);
