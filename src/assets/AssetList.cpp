/*
 * Lists the depreciable assets with their planned, booked and residual amounts, as a paged report
 * or as spreadsheet rows. Both routes scan the archive in description order, drop the records the
 * filter rejects and reduce the others to a ListedAsset. The printed route lays out lines during
 * the scan and sums the amounts itself. The spreadsheet route collects the whole list before it
 * touches the sheet and leaves the totals to formulas. For printing, the report must be created,
 * laid out successfully and only then output.
 */
#include "assets/AssetList.h"

#include "core/archives/ProgramArchives.h"
#include "core/money/NumberFormat.h"
#include "core/sheet/SheetModel.h"

#include <array>

namespace {

constexpr int ReadPosition = 1162;
constexpr int DescriptionWidth = 30;
const QString AmountPattern = QStringLiteral("###,###,##0.00");
const QString Disposed = QStringLiteral(" dismesso");

// Description, category, class, last plan row, note, disposed flag, total quotas, booked flags.
constexpr std::array<int, 8> ListMembers{1, 2, 3, 10, 11, 13, 25, 27};
// The printed list shows no category or class: they are read only to be filtered on.
constexpr std::array<int, 6> PrintedMembers{1, 10, 11, 13, 25, 27};

QString rule()
{
    // An asset line takes 30 + 14 + 16 + 16 = 76 characters, 85 with the disposed mark, so it
    // stays within the 88 of the rule.
    return QString(88, QChar(0x00AF));
}

QString amountField(FourDecimalAmount amount, int width)
{
    // rightJustified pads but does not truncate: a figure wider than its column pushes the
    // following ones to the right.
    return FormatFourDecimalAmount(amount, AmountPattern).rightJustified(width);
}

QString amountsLine(const QString& first, const AssetTotals& totals)
{
    // Asset rows and the totals row both pass through here. With a first part of 30 characters the
    // amounts end at columns 44, 60 and 76.
    return first + amountField(totals.planned, 14) + amountField(totals.booked, 16) + amountField(totals.residue, 16);
}

ListedAsset listed(const FixedAssetRecord& asset)
{
    // The values follow the declaration order of ListedAsset, so reordering its members means
    // reordering these. Only a flag of exactly 1 counts as disposed.
    return {asset.Description, asset.Category, asset.AssetClass, asset.AssetNotes, asset.Disposed == 1, TotalsOfAsset(asset)};
}

void addTo(AssetTotals& sum, const AssetTotals& one)
{
    sum.planned += one.planned;
    sum.booked += one.booked;
    sum.residue += one.residue;
}

} // namespace

std::optional<std::vector<ListedAsset>> ReadAssetList(const AssetFilter& filter)
{
    std::vector<ListedAsset> found;
    const bool whole = ScanAssetsByDescription(ReadPosition, [&](const QString&, const FixedAssetRecord& asset) {
        if (AssetPassesFilter(asset, filter))
            found.push_back(listed(asset));
    }, ListMembers);
    // A partial list is thrown away, so an empty vector means that no asset passed the filter,
    // never that the scan broke off.
    if (!whole)
        return std::nullopt;
    return found;
}

QStringList AssetListHeading(const QString& companyName)
{
    return {rule(), QString(33, u' ') + QStringLiteral("ELENCO BENI AMMORTIZZABILI "), companyName, rule(),
            QStringLiteral("Descrizione                    Da ammortizz.  Già ammortizz. Residuo da amm.")};
}

QString AssetListLine(const ListedAsset& asset)
{
    // Cut first, then padded, so the text has exactly 30 characters whatever its length: a
    // description of 42 loses its last 12, one of 10 gains 20 blanks.
    QString line = amountsLine(asset.description.left(DescriptionWidth).leftJustified(DescriptionWidth), asset.totals);
    if (asset.disposed)
        line += Disposed;
    return line;
}

ReportSequence AssetListReport(bool preview)
{
    // The company name is taken from the archive buffer once, here. The heading is captured by
    // value because the callback is used after this function has returned.
    const QStringList heading = AssetListHeading(CompanyArchive.Read.Name);
    return ReportSequence(preview, [heading](int) { return heading; }, rule());
}

bool LayOutAssetList(const AssetListChoices& choices, ReportSequence& report)
{
    // A category or class filter needs members 2 and 3, which the shorter member list leaves out.
    // When both are empty that list is enough.
    const bool filtered = !choices.filter.category.isEmpty() || !choices.filter.assetClass.isEmpty();
    report.begin();
    AssetTotals sum;
    // Laid out as the assets are read; a read that fails half-way drops the pages.
    const bool whole = ScanAssetsByDescription(ReadPosition, [&](const QString&, const FixedAssetRecord& record) {
        if (!AssetPassesFilter(record, choices.filter))
            return;
        const ListedAsset asset = listed(record);
        QStringList lines{AssetListLine(asset)};
        if (choices.notes && !asset.note.trimmed().isEmpty())
            lines << QStringLiteral("  ") + asset.note;
        // The asset and its note stay on one page; the break comes after the line that passes the page's lines.
        report.printItem(lines);
        // Sums the four-decimal amounts, not the printed two decimals. Three residues of 0.0040
        // print as 0.00 each, while their total of 0.0120 prints as 0.01.
        addTo(sum, asset.totals);
    }, filtered ? std::span<const int>(ListMembers) : std::span<const int>(PrintedMembers));
    if (!whole) {
        report.abandon();
        return false;
    }
    // The 46 dashes span the three amount columns (14 + 16 + 16), after 30 blanks for the
    // description.
    report.end({QString(DescriptionWidth, u' ') + QString(46, u'-'), amountsLine(QString(DescriptionWidth, u' '), sum)},
               ReportSequence::Totals::WithoutClosingRule);
    return true;
}

bool PrintAssetList(const AssetListChoices& choices)
{
    ReportSequence report = AssetListReport(choices.preview);
    if (!LayOutAssetList(choices, report))
        return false;
    report.output();
    return true;
}

int FillAssetListSheet(const AssetListChoices& choices, sheet::SheetModel& sheet)
{
    // Read in full before the first cell is written, so a failed read leaves the sheet as it was.
    const std::optional<std::vector<ListedAsset>> listed = ReadAssetList(choices.filter);
    if (!listed)
        return -1;
    sheet.setCellText(1, 1, QStringLiteral("Elenco beni ammortizzabili"));
    const QString headings[] = {QStringLiteral("Descrizione"), QStringLiteral("Categoria"), QStringLiteral("Classe"),
                                QStringLiteral("Da ammortizz."), QStringLiteral("Già ammortizz."), QStringLiteral("Residuo da amm.")};
    for (int col = 1; col <= 6; ++col)
        sheet.setCellText(3, col, headings[col - 1]);
    if (choices.notes)
        sheet.setCellText(3, 7, QStringLiteral("Note"));
    // The disposed mark goes in the first column after the data: 8 when the notes occupy 7,
    // otherwise 7.
    const int disposedColumn = choices.notes ? 8 : 7;
    // Starts on the heading row and is raised before each write. Two assets fill rows 4 and 5,
    // leaving n at 5 and the totals in row 6.
    int n = 3;
    for (const ListedAsset& asset : *listed) {
        ++n;
        sheet.setCellText(n, 1, asset.description);
        sheet.setCellText(n, 2, asset.category);
        sheet.setCellText(n, 3, asset.assetClass);
        sheet.setCellNumber(n, 4, asset.totals.planned.toDouble());
        sheet.setCellNumber(n, 5, asset.totals.booked.toDouble());
        sheet.setCellNumber(n, 6, asset.totals.residue.toDouble());
        if (choices.notes)
            sheet.setCellText(n, 7, asset.note);
        if (asset.disposed)
            sheet.setCellText(n, disposedColumn, Disposed);
    }
    const QString arial = QStringLiteral("ARIAL");
    sheet.selectRange(1, 1, 3, 8);
    sheet.setSelectionFontStyle(arial, 10, true, false, false, false, 0, false, false);
    // Reaches row n + 1 so that the totals row gets the number format too.
    sheet.selectRange(4, 4, n + 1, 8);
    sheet.setSelectionNumberFormat(QStringLiteral("#.##0,00"));
    // The totals sum the asset rows, one row too; with none they are zeros.
    for (int col = 4; col <= 6; ++col) {
        // selectionReference describes the current selection, so the asset rows must be selected
        // before the formula is built. With no assets the range would run backwards, from row 4 to
        // row 3, hence the plain zero.
        if (n > 3) {
            sheet.selectRange(4, col, n, col);
            sheet.setCellFormula(n + 1, col, QStringLiteral("Sum(") + sheet.selectionReference() + u')');
        } else {
            sheet.setCellNumber(n + 1, col, 0);
        }
        // The border applies to the selection, which still covers the asset rows when a formula
        // was written.
        sheet.selectRange(n + 1, col, n + 1, col);
        sheet.setSelectionBorder(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
    }
    sheet.selectRange(n + 1, 4, n + 1, 6);
    sheet.setSelectionFontStyle(arial, 10, true, false, false, false, 0, false, false);
    sheet.setActiveCell(1, 1);
    sheet.selectRange(1, 1, 1, 1);
    return n;
}
