#pragma once

#include <QString>
#include <functional>

// The copy of the current company's chart of accounts, and of its custom balance schemes, into
// another company that is being set up.

struct ChartCopyChoice {
    QString targetCode;       // the other company
    QString year;             // its year that receives the chart
    bool chart = true;        // mastri, conti and sottoconti
    bool customers = true;    // with the customers
    bool suppliers = true;    // with the suppliers
};

enum class ChartCopyOutcome {
    YearMissing,        // no such company or year: "Archivi non presenti" was shown
    TargetHasAccounts,  // the year numbered accounts of its own: "Operazione non effettuabile" was shown
    Copied,             // the chart was copied, or not asked for
    Failed,             // reported; the target's chart and counters are as they were
};

// Copies the current year's chart (agents never) into the chart of the target's year, every balance
// cleared; an account whose code the target holds already, such as each fixed account, keeps the
// target's record. The target's counter "conto" then takes the current company's value (or the
// highest code copied, when that is higher), so that its later accounts are numbered above the
// copied ones. Only a year whose "conto" stands at 50 or less, no account of its own yet, receives
// a chart.
//
// The target's "conto" stays locked from that check to its rewrite, so no copy of the program
// numbers an account there meanwhile, and the accounts and the counter are written in one unit of
// work: a failed write (a code already taken is no failure), or a copy of the program that dies on
// the way, leaves the target's chart and counter as they were. `copying` runs once the checks have
// passed (the window shows the hourglass there).
ChartCopyOutcome CopyChartToCompany(const ChartCopyChoice& choice, const std::function<void()>& copying = {});

// Replaces every custom balance scheme of the company `targetCode`, of all its years, with those of
// the current company, in one unit of work: another copy of the program using the target's schemes
// meanwhile finds them all old or all new. False after a failure, reported, with the target's
// schemes as they were. A current company without a scheme archive leaves the target's as they are.
bool CopySchemesToCompany(const QString& targetCode);
