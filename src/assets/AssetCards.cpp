/*
 * Turns fixed-asset records into cards of fixed-pitch text and sends them to one report.
 * PrintAssetCards either looks up a single asset or scans them all, filtering and numbering as the
 * print requires, and hands each record to AssetCardLines. That function builds the card from the
 * title, company, plan-row and total helpers and touches no report, so the text can be made
 * without printing. One layout is shared by the cards of a run, and only its sheet number changes
 * between them.
 */
#include "assets/AssetCards.h"

#include "assets/AssetLookup.h"
#include "assets/AssetScan.h"
#include "assets/AssetTotals.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "core/money/NumberFormat.h"
#include "core/money/ResidueRule.h"
#include "core/print/ReportSequence.h"
#include "core/text/ColumnText.h"

#include <algorithm>

// The two flags are pageOfItsOwn and sheetNumbers, in that order. Only the print of all assets can
// number its sheets, and the single card needs no page break.
const AssetCardPrint SingleAssetCardPrint{AssetCardPrint::Assets::Described, false, false};
const AssetCardPrint CategoryAndClassCardPrint{AssetCardPrint::Assets::CategoryAndClass, true, false};
const AssetCardPrint AllAssetCardsPrint{AssetCardPrint::Assets::All, true, true};

namespace {

constexpr int CardWidth = 96;
constexpr int PlainSheetWidth = 92;  // the number's sign column is 93, its first digit 94
constexpr int YearSheetWidth = 88;   // the year in 89 to 92, "/" in 93
constexpr int CategoryWidth = 30;
constexpr int DataAmountWidth = 14;
constexpr int TotalWidth = 14;
constexpr int ScanPosition = 2111;

const QString AmountPattern = QStringLiteral("###,###,##0.00");
const QString RatePattern = QStringLiteral("#0.00");
const QString Rule(CardWidth, QChar(0x00AF));  // character 175 of the Windows code page
// Each heading ends in the column where its field ends in AssetCardRowLine: "costo" at 19, "%ord."
// at 26, "quota totale" at 91. A changed field width there needs the same change here.
const QString ColumnHeading = QStringLiteral(
    "anno          costo  %ord. -ri+an  %tot.   quota ordin. %ant.   quota antic.   quota totale");

// A figure right-aligned in its field; a longer one stands whole and moves the rest of the line.
void appendField(QString& line, double value, const QString& pattern, int width)
{
    line += RightAlignedWhole(FormatNumber(value, pattern), width);
}

QString totalLine(const char* label, FourDecimalAmount amount)
{
    // The three labels passed in are padded to 24 characters, so the amounts line up and end at
    // column 38 unless one is longer than its field.
    return QString::fromUtf8(label) + RightAlignedWhole(FormatFourDecimalAmount(amount, AmountPattern), TotalWidth);
}

bool onlyBlanks(const QString& text)
{
    // An empty text counts as blank too, because all_of is true over no characters. A tab or
    // another kind of space counts as text.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; });
}

int lastRowOf(const FixedAssetRecord& asset)
{
    // The stored last row is held to the plan arrays' last index, so a larger value cannot lead
    // the loop past their end. A negative one is kept, and the card then has no plan rows.
    return std::min<int>(asset.LastPlanRow, FixedAssetRecord::PlanRows - 1);
}

bool selected(const AssetCardPrint& print, const AssetCardChoices& choices, const FixedAssetRecord& asset)
{
    // Only the category and class print filters; the print of all takes each asset scanned.
    // Disposed assets are kept in both, and their card ends with the disposal line.
    return print.assets != AssetCardPrint::Assets::CategoryAndClass
           || AssetPassesFilter(asset, {.withDisposed = true, .category = choices.category, .assetClass = choices.assetClass});
}

AssetCardLayout layoutOf(const AssetCardChoices& choices)
{
    // The sheet number is left empty here, since it changes from card to card; PrintAssetCards
    // fills it in during the scan when the sheets are numbered.
    AssetCardLayout layout;
    layout.rowNotes = choices.rowNotes;
    layout.companyBlock = choices.frame.companyBlock;
    layout.yearAndNumber = choices.frame.yearAndNumber;
    return layout;
}

} // namespace

QString AssetCardTitle(const QString& description)
{
    return CentredBookHeading(QStringLiteral("SCHEDA BENE AMMORTIZZABILE: ") + description, CardWidth);
}

QString AssetCardCompanyLine(const QString& name, std::optional<std::int32_t> sheet, bool yearAndNumber)
{
    if (!sheet)
        return name;
    const QString number = yearAndNumber ? CurrentYear + u'/' + FormatNumber(*sheet, QStringLiteral("###")) : QString::number(*sheet);
    const int width = yearAndNumber ? YearSheetWidth : PlainSheetWidth;
    // A name longer than its room: the number follows it after one blank.
    if (name.size() > width)
        return name + u' ' + number;
    // Without the year, the column before the number holds its sign: a blank when it is not negative.
    const bool signColumn = !yearAndNumber && *sheet >= 0;
    // Both forms start the sheet number at column 94. With the year, the name fills 88 columns,
    // the year takes 89 to 92 and "/" takes 93. Without it, the name fills 92 and sheet 7 gets a
    // blank at 93 before its digit, while a negative number puts its own minus sign there.
    return name.leftJustified(width) + (signColumn ? QStringLiteral(" ") : QString()) + number;
}

QString AssetCardRowLine(const FixedAssetRecord& asset, int row)
{
    // The row must lie within the plan arrays, as no check is made here; AssetCardLines keeps to
    // lastRowOf.
    const auto r = std::size_t(row);
    // The year is not padded, so the columns count on its four digits: 4 + 15 + 7 + 7 + 7 + 15 + 6
    // + 15 + 15 = 91.
    QString line = QString::number(asset.PlanYear[r]);
    appendField(line, asset.PlanCost[r], AmountPattern, 15);
    appendField(line, asset.PlanOrdinaryRate[r], RatePattern, 7);
    appendField(line, asset.PlanRateChange[r], RatePattern, 7);
    appendField(line, asset.PlanTotalRate[r], RatePattern, 7);
    appendField(line, asset.PlanOrdinaryQuota[r], AmountPattern, 15);
    appendField(line, asset.PlanAnticipatedRate[r], RatePattern, 6);
    appendField(line, asset.PlanAnticipatedQuota[r], AmountPattern, 15);
    appendField(line, asset.PlanTotalQuota[r], AmountPattern, 15);
    if (asset.PlanPosted[r] == 1)
        line += QStringLiteral(" ammort.");
    return line;
}

QStringList AssetCardLines(const FixedAssetRecord& asset, const CompanyRecord& company, const AssetCardLayout& layout)
{
    QStringList lines;
    lines << Rule << AssetCardTitle(asset.Description) << AssetCardCompanyLine(company.Name, layout.sheet, layout.yearAndNumber);
    if (layout.companyBlock)
        lines << company.Address << company.Town << QStringLiteral("P.IVA ") + company.VatNumber;
    lines << Rule;
    // The last argument makes leftJustified cut a category longer than 30 characters as well as
    // pad a shorter one, so "Classe:" keeps its column.
    lines << QStringLiteral("Categoria: ") + asset.Category.leftJustified(CategoryWidth, u' ', true) + QStringLiteral("  Classe: ")
                 + asset.AssetClass;
    lines << QStringLiteral("Data: ") + asset.PurchaseDate + QStringLiteral("  Rif. doc.: ") + asset.Document;
    const auto dataAmount = [](double value) { return LeftAlignedWhole(FormatNumber(value, AmountPattern), DataAmountWidth); };
    lines << QStringLiteral("Importo: ") + dataAmount(asset.Cost) + QStringLiteral("Importo già amm.: ")
                 + dataAmount(asset.AlreadyDepreciated) + QStringLiteral("Importo da amm.: ") + dataAmount(asset.ToDepreciate);
    lines << asset.AssetNotes << QString() << ColumnHeading;
    for (int row = 0; row <= lastRowOf(asset); ++row) {
        lines << AssetCardRowLine(asset, row);
        const QString& note = asset.PlanText[std::size_t(row)];
        // A note takes a line of its own under its year, and a blank one takes none, so the number
        // of lines on a card varies with the notes.
        if (layout.rowNotes && !onlyBlanks(note))
            lines << QStringLiteral("     ") + note;
    }
    // The totals come from the whole record, not from the lines printed above. Of the three, only
    // the residue goes through ResidueToTheCent before it is formatted.
    const AssetTotals totals = TotalsOfAsset(asset);
    lines << QString();
    lines << totalLine("Importo da ammortizzare:", totals.planned);
    lines << totalLine("Importo ammortizzato:   ", totals.booked);
    lines << totalLine("Residuo da ammortizzare:", ResidueToTheCent(totals.residue));
    lines << QString();
    if (asset.Disposed == 1)
        lines << QStringLiteral("Bene dismesso: ") + asset.DisposalDate + u' ' + asset.DisposalNotes;
    return lines;
}

bool PrintAssetCards(const AssetCardPrint& print, const AssetCardChoices& choices)
{
    // The look-up comes before the report begins, so an unknown description leaves no document to
    // abandon.
    std::optional<FoundAsset> single;
    if (print.assets == AssetCardPrint::Assets::Described) {
        if (choices.description.isEmpty())
            return false;
        single = FindAssetByDescription(choices.description);
        if (!single) {
            Beep();
            return false;
        }
    }
    // One copy of the company record serves the whole run, so the cards agree on name, address and
    // VAT number.
    const CompanyRecord company = CompanyArchive.Read;
    AssetCardLayout layout = layoutOf(choices);
    // The callback supplies no lines, because each card carries its own title and company lines.
    ReportSequence report(choices.frame.preview, [](int) { return QStringList(); }, QString());
    report.begin();
    // Each card after the first starts a page of its own; no blank sheet follows the last one.
    bool firstCard = true;
    const auto printCard = [&](const FixedAssetRecord& asset) {
        if (print.pageOfItsOwn && !firstCard)
            report.newPage();
        firstCard = false;
        for (const QString& line : AssetCardLines(asset, company, layout))
            report.printLine(line);
    };
    if (single) {
        printCard(single->record);
    } else {
        // Numbering needs both the print's permission and the user's choice. Without either, the
        // layout's sheet stays empty and the company line is the bare name.
        const bool numbered = print.sheetNumbers && choices.frame.sheetNumbers;
        // Starts one below the first sheet because the scan adds one before each card: with a
        // first sheet of 5 the cards carry 5, 6, 7. Assets the filter skips use up no number.
        std::int32_t sheet = choices.frame.firstSheet - 1;
        const bool whole = ScanAssetsByDescription(ScanPosition, [&](const QString&, const FixedAssetRecord& asset) {
            if (!selected(print, choices, asset))
                return;
            ++sheet;
            if (numbered)
                layout.sheet = sheet;
            printCard(asset);
        });
        // A read that failed before the end was reported; the cards read so far would pass for all.
        if (!whole) {
            report.abandon();
            return false;
        }
    }
    report.finish({}, ReportSequence::Totals::WithoutClosingRule);
    return true;
}
