#pragma once

#include <QString>

#include <array>
#include <optional>

// The monthly forecasts of the chosen company and year, "bp": one record per account, element m
// the forecast of month m (1 to 12).
using MonthlyForecasts = std::array<double, 13>;

// The account a forecast may be kept for, found by its exact name in the chart: a sottoconto, or
// the conto of all customers ("00005"), suppliers ("00006") or agents ("00007"). None otherwise.
std::optional<QString> ForecastAccountNamed(const QString& name);

// The forecasts stored for the account; none when it has none yet. The read is not reported.
std::optional<MonthlyForecasts> ReadForecasts(const QString& code);

// Stores the account's forecasts (element 0 written as 0), replacing earlier ones. False when the
// write failed (reported).
bool WriteForecasts(const QString& code, const MonthlyForecasts& amounts);
