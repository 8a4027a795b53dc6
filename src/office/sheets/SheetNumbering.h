#pragma once

#include <QString>
#include <array>

// Blank ledger sheets with a heading of four lines and a progressive number on the first line,
// one sheet per number, printed straight to the printer.
struct SheetNumbering {
    std::array<QString, 4> heading;  // as typed; the number goes on the first line
    int first = 0;
    int last = 0;
    int column = 0;      // the number follows this many character positions
    int blankLines = 0;  // empty lines at the top of every sheet
    bool withYear = false;  // the number printed as the accounting year, "/" and the number
};

// The message of the first check the input fails, or an empty text when it may be printed.
QString SheetNumberingFault(const SheetNumbering& input);

// The first heading line with the number `number` at its column.
QString NumberedLine(const SheetNumbering& input, int number, const QString& year);

// Prints the sheets from the first to the last number through the report print control, not
// previewed, with the print settings' margins, orientation and font.
void PrintNumberedSheets(const SheetNumbering& input, const QString& year);
