/*
 * Finds the plan row of a given year in the assets that pass the filters, and either lists those
 * rows or changes their posted mark. Preview and run share one scan and one row test, so they
 * agree as long as nothing is written in between. RunDepreciation checks the year, asks, and only
 * then calls MarkDepreciationYear, which does neither itself and so relies on its caller for both.
 * The scan works in the archive's shared Read record and needs the archive opened first.
 */
#include "assets/DepreciationRun.h"

#include "assets/AssetRewrite.h"
#include "core/ScreenPointer.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"
#include "core/money/Money.h"
#include "core/money/NumberFormat.h"
#include "core/text/ColumnText.h"

#include <optional>
#include <vector>

namespace {

constexpr int RewritePosition = 1155;
// A scan that fails half-way is reported at a position of its own.
constexpr int ScanPosition = 1163;
constexpr int DescriptionWidth = 31;
constexpr int AmountWidth = 14;

// The assets of the description index, in its order, with the plan row the run changes in each.
struct QualifyingAsset {
    // Finds the asset again for the rewrite, after the scan has moved on.
    QString key;
    QString description;
    // Used by the preview only; the run writes no amount.
    double quota = 0;
};

// Reads the open asset archive. None when a read failed before the end (reported): the assets
// found until then are not the year's.
std::optional<std::vector<QualifyingAsset>> qualifyingAssets(const DepreciationRunRequest& request, DepreciationRunKind kind)
{
    std::vector<QualifyingAsset> found;
    FixedAssetRecord& asset = FixedAssetArchive.Read;
    // What QualifyingPlanRow and the preview line read.
    static constexpr int members[] = {1, 2, 3, 10, 13, 17, 25, 27};
    // Only the listed members are read, so a field newly used by QualifyingPlanRow or the preview
    // must join that list, or the test runs on a value that is not this asset's. Key, description
    // and quota are copied out because the next entry is read into the same record.
    const std::int16_t status = VmxScan(FixedAssetArchive.Handle, 1, QString(), asset, [&](const QString& key) {
        const int row = QualifyingPlanRow(asset, request, kind);
        if (row >= 0)
            found.push_back({key, asset.Description, asset.PlanTotalQuota[std::size_t(row)]});
        return true;
    }, members);
    if (status == ArchiveStatus::NotFound || status == ArchiveStatus::EndOfIndex)
        return found;
    ArchiveCall(CallSite(ArchiveOperation::Read, ArchiveDefs::FixedAssetArchive, ScanPosition), status);
    return std::nullopt;
}

bool confirmed(const QString& text, const QString& title)
{
    // Any answer other than Yes counts as a refusal.
    return ShowMessage(text, MessageStyle::QuestionNo, title) == MessageResult::Yes;
}

} // namespace

DepreciationRunYear CheckDepreciationRunYear(const DepreciationRunRequest& request)
{
    // Tested before the range, so a blank field stays silent although its year of 0 would be
    // refused with a beep.
    if (request.yearEmpty)
        return DepreciationRunYear::Empty;
    if (request.year < 1940 || request.year > 2100) {
        Beep();
        return DepreciationRunYear::Refused;
    }
    return DepreciationRunYear::Valid;
}

bool MatchesRunFilter(const QString& stored, const QString& typed)
{
    return typed.isEmpty() || stored.toUpper() == typed.toUpper();
}

int QualifyingPlanRow(const FixedAssetRecord& asset, const DepreciationRunRequest& request, DepreciationRunKind kind)
{
    if (asset.Disposed != 0 || !MatchesRunFilter(asset.Category, request.category)
        || !MatchesRunFilter(asset.AssetClass, request.assetClass))
        return -1;
    // The mark looked for is the opposite of the one MarkDepreciationYear writes: a booking wants
    // 0 and writes 1, a cancellation wants 1 and writes 0.
    const std::int16_t from = kind == DepreciationRunKind::Booking ? 0 : 1;
    const int lastRow = std::min<int>(asset.LastPlanRow, FixedAssetRecord::PlanRows - 1);
    for (int row = 0; row <= lastRow; ++row) {
        const auto slot = std::size_t(row);
        // With rows 2023, 2024 and 2025 and only 2024 posted, a booking of 2024 gives -1 and its
        // cancellation gives 1. The first match wins, so at most one row per asset changes in a
        // run.
        if (asset.PlanYear[slot] == request.year && asset.PlanPosted[slot] == from)
            return row;
    }
    return -1;
}

QString DepreciationPreviewLine(const QString& description, double totalQuota)
{
    const QString amount = FormatAmount(Money::fromDouble(totalQuota), QStringLiteral("###,###,##0.00"));
    // A description longer than its column is cut, so that the amounts stay aligned.
    const QString line = description.leftJustified(DescriptionWidth, QLatin1Char(' '), true)
                         + RightAlignedWhole(amount, AmountWidth);
    // Doubled only after the padding, so the column widths are counted on the text as it was
    // before.
    return QString(line).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QStringList PreviewDepreciationRun(const DepreciationRunRequest& request, DepreciationRunKind kind, DepreciationRunYear* year)
{
    const DepreciationRunYear checked = CheckDepreciationRunYear(request);
    // Set before the early return, so the caller can tell an empty list for a bad year from a
    // valid year without rows.
    if (year)
        *year = checked;
    QStringList lines;
    if (checked != DepreciationRunYear::Valid)
        return lines;
    OpenFixedAssetArchive();
    if (LastArchiveStatus == ArchiveStatus::Ok) {
        if (const std::optional<std::vector<QualifyingAsset>> found = qualifyingAssets(request, kind)) {
            for (const QualifyingAsset& asset : *found)
                lines << DepreciationPreviewLine(asset.description, asset.quota);
        }
    }
    CloseFixedAssetArchive();
    return lines;
}

DepreciationRunOutcome RunDepreciation(const DepreciationRunRequest& request, DepreciationRunKind kind,
                                      const DepreciationRunProgress& progress)
{
    switch (CheckDepreciationRunYear(request)) {
    case DepreciationRunYear::Empty: return DepreciationRunOutcome::Ignored;
    case DepreciationRunYear::Refused: return DepreciationRunOutcome::YearRefused;
    case DepreciationRunYear::Valid: break;
    }
    if (kind == DepreciationRunKind::Booking) {
        if (!confirmed(QStringLiteral("Viene effettuato l'ammortamento dei beni per l'anno indicato. Confermare l'operazione?"), QString()))
            return DepreciationRunOutcome::NotConfirmed;
    } else {
        const QString title = QStringLiteral("Attenzione");
        // The second question appears only after a Yes to the first.
        if (!confirmed(QStringLiteral("Viene effettuato l'annullamento dell'ammortamento registrato dei beni per l'anno indicato. "
                                      "Confermare l'operazione?"),
                       title)
            || !confirmed(QStringLiteral("Riconfermare l'operazione?"), title))
            return DepreciationRunOutcome::NotConfirmed;
    }
    ShowHourglassPointer();
    // The result is held until the arrow pointer is back, on failure as on success.
    const bool marked = MarkDepreciationYear(request, kind, progress);
    ShowArrowPointer();
    return marked ? DepreciationRunOutcome::Done : DepreciationRunOutcome::Failed;
}

// Works in two passes: the scan first collects the keys, and the rewrites start only when it has
// reached the end, so no asset is rewritten while the index is being walked.
bool MarkDepreciationYear(const DepreciationRunRequest& request, DepreciationRunKind kind, const DepreciationRunProgress& progress)
{
    const std::int16_t mark = kind == DepreciationRunKind::Booking ? 1 : 0;
    // The archive stays open for the whole run.
    OpenFixedAssetArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok) {
        CloseFixedAssetArchive();
        return false;
    }
    const std::optional<std::vector<QualifyingAsset>> found = qualifyingAssets(request, kind);
    // An incomplete list stops the run here, before the unit of work begins. An empty but complete
    // list goes on and succeeds with nothing to change.
    if (!found) {
        CloseFixedAssetArchive();
        return false;
    }
    // The whole year in one unit of work: a run that fails or is cut short leaves every asset as
    // it was, so the year is never booked for some assets only.
    const bool marked = RunUnitOfWork(CallSite(ArchiveOperation::Write, ArchiveDefs::FixedAssetArchive, RewritePosition), [&] {
        const std::size_t count = found->size();
        // No percent equals -1, so the first asset is always announced, at 0.
        int shown = -1;
        for (std::size_t i = 0; i < count; ++i) {
            const QualifyingAsset& asset = (*found)[i];
            // Counts the assets already finished: with 250 assets, indexes 0 to 2 give 0 and index
            // 3 gives 1, so progress is told at 0, 3, 5 and so on. It stays below 100 inside the
            // loop, and a count of 0 never reaches the division.
            const int percent = int(i * 100 / count);
            // The callback may be empty, and calling an empty std::function throws.
            if (progress && percent != shown) {
                shown = percent;
                progress(asset.description, percent);
            }
            const AssetRewrite rewrite = RewriteAssetInOpenArchive(asset.key, RewritePosition, [&](const FixedAssetRecord& stored, FixedAssetRecord& write) {
                // Read again under the lock: another window or copy may have changed it since the scan.
                const int row = QualifyingPlanRow(stored, request, kind);
                if (row < 0)
                    return false;
                // The row comes from the record just read, not from the scan, and its mark is the
                // one field set here.
                write.PlanPosted[std::size_t(row)] = mark;
                return true;
            });
            // Only a failed rewrite ends the unit of work; an asset that no longer qualifies is
            // passed over and the loop goes on.
            if (rewrite == AssetRewrite::Failed)
                return false;
        }
        return true;
    });
    // Told after a failed run too, so 100 means the run has ended, not that it succeeded; the
    // return value tells that.
    if (progress)
        progress(QString(), 100);
    CloseFixedAssetArchive();
    return marked;
}
