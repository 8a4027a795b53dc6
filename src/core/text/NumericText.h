#pragma once

#include <QString>

// The value of the number a text starts with, read as typed-in figures are everywhere in the
// program: blanks, tabs and line breaks anywhere are skipped, "." is the decimal point, an
// exponent ("1E3") is allowed, and reading stops at the first character that cannot continue the
// number. "" and "abc" read as 0, "1a" as 1, " 1 2,5" as 12.
double LeadingNumberValue(const QString& text);

// Reads decimal text typed with a comma: the first "," of `text` becomes "." in the caller's
// variable, then the text is read by LeadingNumberValue. Further commas stay and end the number:
// "1,5,2" becomes "1.5,2" and reads 1.5.
double ParseDecimalCommaText(QString& text);
