#pragma once

#include "core/records/FixedAssetRecord.h"

#include <QString>
#include <QStringList>

#include <functional>

// Booking a year's depreciation marks the plan row of that year of every asset (or of one
// category or class) as booked; its cancellation clears the mark. Nothing is posted and no amount
// changes.
enum class DepreciationRunKind { Booking, Cancellation };

// The year and filters of a run as typed: an empty category or class takes every asset.
struct DepreciationRunRequest {
    bool yearEmpty = false;
    double year = 0;
    QString category;
    QString assetClass;
};

enum class DepreciationRunYear {
    Empty,    // nothing to do, nothing said
    Refused,  // outside 1940 to 2100: beeped, the window puts the focus on the year
    Valid,
};

DepreciationRunYear CheckDepreciationRunYear(const DepreciationRunRequest& request);

// A filter typed matches the stored text in any letter case, whole: no prefix, no trimming.
bool MatchesRunFilter(const QString& stored, const QString& typed);

// The plan row of the asset that the run changes (a row of the year still to be booked, or
// booked, by kind), or -1: none, the asset disposed or left out by the filters.
int QualifyingPlanRow(const FixedAssetRecord& asset, const DepreciationRunRequest& request, DepreciationRunKind kind);

// A preview line: the description in 31 characters, the row's total quota in 14, "&" doubled.
QString DepreciationPreviewLine(const QString& description, double totalQuota);

// The lines of the rows the run would change, in description order; none for a year refused
// (beeped) or empty, or when a read failed half-way (reported).
QStringList PreviewDepreciationRun(const DepreciationRunRequest& request, DepreciationRunKind kind, DepreciationRunYear* year = nullptr);

enum class DepreciationRunOutcome {
    Ignored,       // empty year
    YearRefused,   // beeped
    NotConfirmed,  // a "No" at a question: nothing read, nothing written
    Done,          // every qualifying row changed (the window closes)
    Failed,        // a read or a rewrite failed and was reported: nothing changed (the window closes)
};

// How far a run is: the description of the asset in work and the part of the run done (0-100),
// told as the run moves on by a percent, and at its end with no description and 100.
using DepreciationRunProgress = std::function<void(const QString& description, int percent)>;

// The run after the year check and its questions (one for a booking, two for a cancellation),
// through MarkDepreciationYear, under the hourglass.
DepreciationRunOutcome RunDepreciation(const DepreciationRunRequest& request, DepreciationRunKind kind,
                                       const DepreciationRunProgress& progress = {});

// The marks of the run, without its checks and questions: every asset changes, or none does. The
// qualifying assets are found by one pass over the description index; then, in one unit of work,
// each asset is changed through RewriteAsset, its row qualifying again as read under its lock, so
// that a change written meanwhile by another window or copy is kept (an asset gone meanwhile is
// passed over with the rewrite's message). False when the archive could not be opened, or a read
// or a rewrite failed (reported once): nothing is then changed.
bool MarkDepreciationYear(const DepreciationRunRequest& request, DepreciationRunKind kind,
                          const DepreciationRunProgress& progress = {});
