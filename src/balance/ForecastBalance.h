#pragma once

#include "balance/BalanceRows.h"

#include <optional>

namespace sheet {
class SheetModel;
}

// The statements of the forecast balance: the chosen year's journal lines registered up to
// `limitYmd` ("yyyymmdd"), customers and suppliers each rolled into one row. None when a read
// failed (reported).
std::optional<BalanceStatements> GatherForecastBalance(const QString& limitYmd);

// The forecast balance into `sheet`: the balance sheet ("ATTIVITA'", "PASSIVITA'") and the profit
// and loss ("COSTI", "RICAVI"), each row an account with its amount as shown on its side, the
// forecast of `month` (1 to 12; any other month has none) and the difference; each side closed by
// the totals of forecasts and differences, the year's result where it belongs and
// "Totale a pareggio   ".
void FillForecastBalance(sheet::SheetModel& sheet, const BalanceStatements& statements, int month);
