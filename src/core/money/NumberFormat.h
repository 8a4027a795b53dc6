#pragma once

#include "core/money/Money.h"

#include <QString>
#include <optional>

// Italian figures whatever the system locale: "." groups thousands, "," marks decimals.
//
// Program patterns are written as the reports write them, "," for grouping and "." before the
// decimals: "###,###,##0.00", "#0.00", "######0.00", "###0", "00000". A "0" is a digit always
// shown, a "#" a digit shown only when needed; any "," in the integer part asks for grouping.
// Values round half away from zero: FormatNumber(-1234.565, "###,###,##0.00") is "-1.234,57",
// FormatNumber(0, "###") is "" and a result that rounds to zero carries no minus sign.
QString FormatNumber(double value, const QString& pattern);
QString FormatAmount(Money amount, const QString& pattern);
QString FormatFourDecimalAmount(FourDecimalAmount amount, const QString& pattern);
// FormatNumber written at the end of `text`, right-aligned in `width` characters by blanks on its
// left (a longer figure is never cut): report lines written by the thousand, without a text of
// their own for each figure.
void AppendNumber(QString& text, double value, const QString& pattern, int width = 0);

// Sheet number formats are written the Italian way round: "#.##0,00", "#.###", "0,0".
QString FormatSheetNumber(double value, const QString& sheetPattern);

// The largest amount a record keeps to the cent. Records hold amounts as 8-byte numbers, which
// read back exactly to 15 significant digits: 13 before the decimals and the two cents.
inline constexpr qint64 MaxRecordCents = 999'999'999'999'999;

// Why a typed amount gives no value.
enum class AmountRefusal { None, Unreadable, TooLarge };

// An amount typed in Italian form: optional sign, digits with or without "." between groups of
// three, at most two decimals after ",". Blanks around it are ignored. Anything else, including
// an empty text or "1.5" (a misplaced group mark), gives no value rather than a guess; so does an
// amount beyond MaxRecordCents, which a record could not keep to the cent. `refusal` (when given)
// tells which.
std::optional<Money> ParseAmount(const QString& text, AmountRefusal* refusal = nullptr);
// The message that tells the user why a typed amount was refused; empty for None.
QString AmountRefusalText(AmountRefusal refusal);
