#pragma once

// Gives a chart without it the fixed account "00025" of deferred VAT (a sottoconto of conto
// "00008" under mastro "00002"), and the year's counters the counter "is". Needs the counters and
// the chart of the chosen company and year open. Reports only the write of the account.
void EnsureDeferredVatAccount();
