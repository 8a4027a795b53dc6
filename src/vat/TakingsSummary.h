#pragma once

#include "core/money/Money.h"

#include <QString>
#include <optional>
#include <vector>

// The takings of the chosen company and year between two dates, summed by VAT rate.

struct TakingsRate {
    QString rate;  // the rate text as the register keeps it
    Money taxable;
    Money vat;
};

struct TakingsSummary {
    std::vector<TakingsRate> rates;  // in the order first met in the register's key order
    Money total;                     // taxable and VAT of every rate
};

// The lines of the takings register dated from `fromDate` to `toDate` ("dd/mm/yyyy", both
// included). Nothing when the register could not be read (reported).
std::optional<TakingsSummary> SumTakingsByRate(const QString& fromDate, const QString& toDate);
