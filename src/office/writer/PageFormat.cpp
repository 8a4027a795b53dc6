/*
 * Holds the arithmetic behind the page-format, preview and table dialogs, without any window or
 * stored state. Page texts are converted to twips before they are checked, and typed table numbers
 * are rounded and brought into range.
 */
#include "office/writer/PageFormat.h"

#include "core/text/NumericText.h"
#include "core/units/Centimetres.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr PaperSize Sizes[] = {
    {"A4", 11906, 16837},
    {"A5", 8418, 11906},
    {"B5", 9978, 14174},
    {"Lettera", 12240, 15840},
    {"Legale", 12240, 20160},
};

constexpr int LargestLength = 32767;
constexpr int SizeTolerance = 4;

int roundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5
    // gives 4.
    return int(std::nearbyint(value));
}

int wholeNumberWithin(const QString& text, int lowest, int highest)
{
    const double value = LeadingNumberValue(text);
    if (!std::isfinite(value))
        return lowest;
    // Clamped while still a double, because converting a number too large for int would be
    // undefined. For rows, 1000000000000 gives 100 and 2.6 gives 3.
    return int(std::clamp<double>(std::nearbyint(value), lowest, highest));
}

} // namespace

std::span<const PaperSize> PaperSizes()
{
    return Sizes;
}

int RecognisePaperSize(int width, int height)
{
    // The difference is taken in 64 bits, so extreme typed sizes cannot overflow it. 11910 by
    // 16833 is still A4, 11911 by 16833 is not.
    for (int i = 0; i < int(std::size(Sizes)); ++i)
        if (std::abs(qint64(Sizes[i].width) - width) <= SizeTolerance
            && std::abs(qint64(Sizes[i].height) - height) <= SizeTolerance)
            return i;
    return CustomPaperIndex;
}

PageTexts PageTextsOf(const PageTwips& page)
{
    return {TwipsToCentimetresText(page.marginLeft), TwipsToCentimetresText(page.marginTop),
        TwipsToCentimetresText(page.marginRight), TwipsToCentimetresText(page.marginBottom),
        TwipsToCentimetresText(page.width), TwipsToCentimetresText(page.height)};
}

PageTwips PageOfTexts(const PageTexts& texts)
{
    return {CentimetresTextToTwips(texts.left), CentimetresTextToTwips(texts.top), CentimetresTextToTwips(texts.right),
        CentimetresTextToTwips(texts.bottom), CentimetresTextToTwips(texts.height), CentimetresTextToTwips(texts.width)};
}

bool ValidatePageValues(const PageTexts& texts)
{
    const PageTwips page = PageOfTexts(texts);
    const auto within = [](qint64 value, qint64 limit) { return value > 0 && value <= limit; };
    // The width may reach 32767 / 2 = 16383 twips. Width and height are checked first, since they
    // are the limits for the margins.
    return within(page.width, LargestLength / 2) && within(page.height, LargestLength)
        && within(page.marginLeft, page.width) && within(page.marginRight, page.width)
        && within(page.marginTop, page.height) && within(page.marginBottom, page.height);
}

int LastPreviewPair(int pageCount)
{
    // Pairs count from 0: 1 or 2 pages give 0, 3 or 4 give 1, 5 give 2.
    return pageCount > 2 ? (pageCount - 1) / 2 : 0;
}

QString PreviewPairLabel(int pair)
{
    return QStringLiteral("Pagina ") + u' ' + QString::number(2 * pair + 1) + QStringLiteral(" -") + u' '
        + QString::number(2 * pair + 2);
}

int PreviewScalePercent(double boxWidth, double boxHeight, int pageWidth, int pageHeight)
{
    if (pageWidth <= 0 || pageHeight <= 0)
        return 100;
    // A box of 8420 by 8420 and a page of 11906 by 16837 give 50 for the height and 71 for the
    // width, so 50.
    return std::min(roundHalfEven(100 * boxHeight / pageHeight), roundHalfEven(100 * boxWidth / pageWidth));
}

int TableRowsOfText(const QString& text)
{
    return wholeNumberWithin(text, FewestTableRows, MostTableRows);
}

int TableColumnsOfText(const QString& text)
{
    return wholeNumberWithin(text, FewestTableColumns, MostTableColumns);
}
