#pragma once

#include <QString>

// The line of a numbered sheet that carries its number: `heading`, blanks up to `column` character
// positions (blanks typed before the heading push the number right by as many places: only the
// trimmed heading is measured), then the number, or the year, "/" and the number. A heading as
// long as the column or longer is written whole, the number right after it.
QString SheetNumberLine(const QString& heading, int column, int number, const QString& year, bool withYear);
