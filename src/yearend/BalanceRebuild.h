#pragma once

#include <QString>
#include <vector>

// What the rebuild shows while it reads the journal: the window's progress bar.
class RebuildProgress {
public:
    virtual ~RebuildProgress() = default;
    // Counter "mc" (the last journal-line number) times 1.5, set only when that is not 0.
    virtual void setMaximum(double maximum) = 0;
    // After each journal line read: how many were read so far.
    virtual void lineRead(int count) = 0;
};

// The rebuild's outcome.
struct RebuiltBalances {
    bool done = false;                   // committed
    int accountsRewritten = 0;           // accounts whose progressives or balance were wrong
    std::vector<QString> missingAccounts;  // codes whose lines reached no account (see below)
};

// Rebuilds the progressive debit and credit and the closing balance of every account of the chosen
// year's chart from that year's journal, exact to the cent:
// - a line counts when it is registered in the working year; never a line dated in another year
//   (the open items a year transfer carries over, whose amounts the opening balances hold), nor
//   the first line of each pair of an opening entry ("ap"), which carries an opening balance the
//   account holds already;
// - each line counting reaches what a posting reaches: its account, the account's mastro (record
//   member 6) and its conto (member 17), each record once; an account's progressives are the sums
//   of the lines that reach it, and its closing balance is opening + debit - credit;
// - a line whose account, mastro or conto is not in the chart (or whose mastro or conto is empty)
//   reaches no record: each such account code is reported once after the rebuild (a look-up of
//   the chart that failed) and listed in the result.
// The journal is opened here (and kept open, as the posting engine keeps it). Everything runs
// under the year's posting lock, so that no copy of the program posts meanwhile, and in one unit
// of work (joining the caller's when one is open): only the accounts whose figures change are
// rewritten, each under its record lock, all together or, after a failure (reported once), none.
// The chart and the counters must be open.
RebuiltBalances RebuildAccountBalances(RebuildProgress& progress);
