#pragma once

#include <QString>

#include <functional>
#include <optional>

// Numbers as the sheet shows and reads them, Italian whatever the system locale.
namespace sheet {

// The format of cells that have none of their own.
inline const QString GeneralFormat = QStringLiteral("general");

bool isGeneralFormat(const QString& format);
// A format the sheet can show: "general", or digits "#"/"0" with "." grouping thousands and one
// "," before the decimals ("#.##0,00", "0,0", "#"). Anything else is refused.
bool isKnownNumberFormat(const QString& format);

// The number in the cell's format; "general" shows at most 15 significant digits with a decimal
// comma and no grouping (1350.5 shows "1350,5", 1e20 "1E+20").
QString numberText(double value, const QString& format);
QString generalNumberText(double value);

// A number wider than the room of its cell shows "#" across the cell, never a figure cut short.
// `width` measures a text in the unit of `room`.
QString fittedNumberText(const QString& text, double room, const std::function<double(const QString&)>& width);

// A number typed the Italian way: "1.234,50", "-3", "12,5", "1.000". Anything else, "1.5" among
// them, is no number.
std::optional<double> typedNumber(const QString& text);

// Workbook files write formats the other way round: "#.##0,00" is "#,##0.00" there.
QString fileNumberFormat(const QString& format);
// The sheet's format for a format code of a file; codes the sheet cannot show give "general".
QString sheetNumberFormat(const QString& fileFormat);

} // namespace sheet
