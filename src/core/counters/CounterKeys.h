#pragma once

#include <QString>
#include <cstdint>

// The keys under which counters number the records they hand out.

// Eight digits with leading zeros ("00000123"): journal lines, deferred-VAT records, due dates,
// withholding-tax records.
QString EightDigitKey(std::int32_t value);
// Five digits with leading zeros ("00051"): accounts, fixed assets.
QString FiveDigitKey(std::int32_t value);
// A blank followed by the number (7 gives " 7", 120 gives " 120"): typed rows and VAT register lines.
QString BlankLedKey(std::int32_t value);
