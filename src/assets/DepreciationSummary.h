#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The depreciation quotas the assets' plans assign to one year: one total, or one line per
// category or per class, over every plan row of the year or only over the rows already booked.
enum class SummaryGrouping { General, ByCategory, ByClass };

struct SummaryRequest {
    int year = 0;
    SummaryGrouping grouping = SummaryGrouping::General;
    bool bookedOnly = false;
};

// The summary's lines. Groups are met in description order; keys that differ only in letter case
// share one group, named as the first asset met spells it. Each quota enters rounded to four
// decimals and the sums are exact. "Generale" gives one 45-character line "Totale:"; the groups
// give a line each (name in 31 characters, amount in 14), the dash line and "Totale". None when
// the asset archive could not be read to its end (reported).
std::optional<QStringList> DepreciationSummaryLines(const SummaryRequest& request);

// The year's heading, an empty line and the lines, straight to the printer.
void PrintDepreciationSummary(const QString& yearText, const QStringList& lines);
