#pragma once

#include "assets/AssetScan.h"
#include "assets/AssetTotals.h"
#include "core/print/ReportSequence.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sheet {
class SheetModel;
}

// The list of the company's assets with what each plan sets out, what is booked and what is left,
// in description order, in print or in the spreadsheet.
struct AssetListChoices {
    AssetFilter filter{false, {}, {}};
    bool notes = false;    // "Stampa note"
    bool preview = false;  // "Anteprima di stampa"
};

struct ListedAsset {
    QString description;
    QString category;
    QString assetClass;
    QString note;
    bool disposed = false;
    AssetTotals totals;
};

// The assets the filter takes, in description order; none when the archive could not be read to
// its end (reported).
std::optional<std::vector<ListedAsset>> ReadAssetList(const AssetFilter& filter);

// The five heading lines of every page, under the company's name.
QStringList AssetListHeading(const QString& companyName);
// An asset's line: the description in 30 characters, the three amounts in 14, 16 and 16 (a longer
// figure is never cut), " dismesso" after a disposed one.
QString AssetListLine(const ListedAsset& asset);

// The printed list on `report` (made by AssetListReport), laid out page by page and ended, waiting
// for report.output(). False when the archive could not be read to its end (reported): then the
// pages laid out so far are dropped.
bool LayOutAssetList(const AssetListChoices& choices, ReportSequence& report);
ReportSequence AssetListReport(bool preview);

// The list to the preview or straight to the printer. False when it could not be read (reported).
bool PrintAssetList(const AssetListChoices& choices);

// Writes the list into `sheet`: title, headings in row 3, one row per asset from row 4, the
// totals row under them with the sum formulas (zeros when nothing is listed), bold with a medium
// top border. Returns the last asset row (3 when nothing is listed), or -1 when the archive could
// not be read (reported): then the sheet gets nothing.
int FillAssetListSheet(const AssetListChoices& choices, sheet::SheetModel& sheet);
