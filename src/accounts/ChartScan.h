#pragma once

#include "core/records/AccountRecord.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <span>

// Called for each account a scan reads (its code; the record is the chart's read buffer);
// returns false to end the scan.
using ChartVisit = std::function<bool(const QString& code, const AccountRecord& account)>;

// Reads the chart of accounts of the chosen company and year in the order of `index`, from the
// first entry whose key is `from` or greater (an empty `from`: from the start), while `visit` asks
// for more. Returns the status that ended the scan: 1 at the end of the index, 0 when `visit`
// ended it, another status when a read failed. No status is reported. With `members`, only those
// members of each account are read for `visit` (see VmxScan).
std::int16_t ScanChart(int index, const QString& from, const ChartVisit& visit, std::span<const int> members = {});
