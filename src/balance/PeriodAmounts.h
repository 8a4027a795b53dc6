#pragma once

#include "core/isam/ArchiveCall.h"
#include "core/isam/Isam.h"
#include "core/money/Money.h"

#include <QHash>
#include <QString>

#include <optional>

// The movement of each account over a period: debit minus credit of the journal lines registered
// in it. A line counts for its account and for the account's mastro and conto, each once, so a
// mastro or conto sums the lines of every account below it. Kept in memory for one evaluation:
// the chart is never written, so evaluations of several copies never meet.
class PeriodAmounts {
public:
    // Zero for an account without lines in the period.
    FourDecimalAmount of(const QString& code) const { return m_amounts.value(code); }
    void add(const QString& code, FourDecimalAmount amount) { m_amounts[code] += amount; }
    qsizetype size() const { return m_amounts.size(); }

private:
    QHash<QString, FourDecimalAmount> m_amounts;
};

// The sites at which a gathering reports a failed read: of the journal, and of the chart.
struct PeriodAmountSites {
    ArchiveCallSite journal;
    ArchiveCallSite chart;
};

// The amounts of the lines of the open journal `journal` registered from `fromYmd` to `toYmd`
// ("yyyymmdd", both included) whose date lies in `year`: a period reaching into another year is
// cut to it. Lines whose account the open chart `chart` lacks are passed over. None when a read
// of the journal or the chart failed (reported): figures cut short are never taken for whole ones.
std::optional<PeriodAmounts> GatherPeriodAmounts(ArchiveHandle journal, ArchiveHandle chart, const QString& fromYmd,
                                                 const QString& toYmd, const QString& year, const PeriodAmountSites& sites);
