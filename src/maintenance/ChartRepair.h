#pragma once

#include <functional>

// The repair of the chart of accounts of the chosen company and year, run by the index rebuild.

// Copies every record of the chart, in key order, into the fresh archive "temppc" (opening and
// closing balances rounded to four decimals) and puts that copy in place of the chart, so that the
// chart's indexes are built anew from its records. The copy replaces the chart only when every
// read and every insert succeeded and the copy holds as many records as were read: otherwise the
// chart stays as it was. Expects the chart closed and leaves it closed.
void CopyChartThroughTemporaryArchive();

// Removes the archive "temppc" with its journal, and its records file half made, which a copy
// killed during the chart copy leaves in the data directory (the next copy would erase them, but
// backups would carry them meanwhile). Run at the start, holding the program's run lock shared:
// no index rebuild runs meanwhile.
void RemoveChartCopyLeftover();

// Inserts again the fixed accounts missing from the chart, with zero balances; those present stay
// as they are. Expects the chart open in its program-wide handle.
void RestoreFixedAccounts();
