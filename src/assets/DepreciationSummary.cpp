/*
 * Adds up, for one year, the quotas in the assets' plan rows and lays the result out as
 * fixed-width text lines. One scan of the assets fills either a single total or a list of groups
 * in the order they are first met, with a hash giving each key's index in that list. The lines are
 * built only after the scan has reached its end. Printing is a separate step that takes finished
 * lines and computes nothing.
 */
#include "assets/DepreciationSummary.h"

#include "assets/AssetScan.h"
#include "core/money/Money.h"
#include "core/money/NumberFormat.h"
#include "core/print/ReportPreview.h"
#include "core/print/ReportSequence.h"

#include <QHash>

#include <vector>

namespace {

constexpr int ReadPosition = 1161;
// Name and amount together make 45 characters. The padding written out in the total lines fills
// the same 31: 7 + 24 for "Totale:", 6 + 25 for "Totale". A new width here means changing those
// two numbers as well.
constexpr int NameWidth = 31;
constexpr int AmountWidth = 14;
const QString AmountPattern = QStringLiteral("###,###,##0.00");

// What the summary reads of each asset: its group's key when it has groups (category 2 or class
// 3), the last plan row, the plan years and total quotas, the booked flags when only they count.
std::vector<int> summaryMembers(const SummaryRequest& request)
{
    std::vector<int> members;
    if (request.grouping == SummaryGrouping::ByCategory)
        members.push_back(2);
    else if (request.grouping == SummaryGrouping::ByClass)
        members.push_back(3);
    members.insert(members.end(), {10, 17, 25});
    if (request.bookedOnly)
        members.push_back(27);
    return members;
}

// Right-aligned in its field; a longer figure is never cut.
QString amountField(FourDecimalAmount amount)
{
    return FormatFourDecimalAmount(amount, AmountPattern).rightJustified(AmountWidth);
}

struct Group {
    QString name;
    FourDecimalAmount amount;
};

} // namespace

std::optional<QStringList> DepreciationSummaryLines(const SummaryRequest& request)
{
    FourDecimalAmount total;
    std::vector<Group> groups;
    QHash<QString, std::size_t> groupOfKey;  // by the key in capitals
    const bool whole = ScanAssetsByDescription(ReadPosition, [&](const QString&, const FixedAssetRecord& asset) {
        FourDecimalAmount sum;
        bool counted = false;
        // The stored last row is capped at the arrays' last slot, so a larger value cannot index
        // past them. A negative one gives the loop no pass and leaves the asset uncounted.
        const int lastRow = std::min<int>(asset.LastPlanRow, FixedAssetRecord::PlanRows - 1);
        for (int row = 0; row <= lastRow; ++row) {
            const auto r = std::size_t(row);
            if (asset.PlanYear[r] == request.year && (!request.bookedOnly || asset.PlanPosted[r] == 1)) {
                sum += FourDecimalAmount::fromDouble(asset.PlanTotalQuota[r]);
                counted = true;
            }
        }
        // An asset without a matching row opens no group, while one whose matching quotas add up
        // to zero still gets its line.
        if (!counted)
            return;
        if (request.grouping == SummaryGrouping::General) {
            total += sum;
            return;
        }
        const QString& key = request.grouping == SummaryGrouping::ByCategory ? asset.Category : asset.AssetClass;
        const QString upper = key.toUpper();
        auto at = groupOfKey.constFind(upper);
        if (at == groupOfKey.constEnd()) {
            // The size before the push is the index the new group will have. An index stays valid
            // when the vector grows and moves its elements, which a pointer to a group would not.
            at = groupOfKey.insert(upper, groups.size());
            groups.push_back({key, {}});
        }
        groups[at.value()].amount += sum;
    }, summaryMembers(request));
    if (!whole)
        return std::nullopt;

    QStringList lines;
    if (request.grouping == SummaryGrouping::General) {
        lines << QStringLiteral("Totale:") + QString(24, u' ') + amountField(total);
        return lines;
    }
    // With no groups at all the dash line and a zero total still come out.
    for (const Group& group : groups) {
        lines << group.name.left(NameWidth).leftJustified(NameWidth) + amountField(group.amount);
        total += group.amount;
    }
    lines << QString(NameWidth, u' ') + QString(AmountWidth, u'-');
    lines << QStringLiteral("Totale") + QString(25, u' ') + amountField(total);
    return lines;
}

void PrintDepreciationSummary(const QString& yearText, const QStringList& lines)
{
    PrintControl& control = ReportPrintControl();
    StartSettingsDocument(control, false);
    control.printTextLine(QStringLiteral("Ammortamento anno: ") + yearText);
    control.printTextLine(QString());
    for (const QString& line : lines)
        control.printTextLine(line);
    // Closes the document opened above, so every line has to be sent before this.
    control.setDocumentAction(PrintControl::ActionEndDocument);
}
