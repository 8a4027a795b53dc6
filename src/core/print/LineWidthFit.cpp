#include "core/print/LineWidthFit.h"

#include "core/print/PrintFonts.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Letter widths are rounded to the resolution, so a size reduced by the measured factor may still
// be a hair too wide: the next round measures again with the reduced sizes.
constexpr int Rounds = 4;
constexpr double SmallestSize = 1;  // points

// True when every letter of `text` is one of the first 256 (a loop the compiler runs on many
// letters at once).
bool latin1Only(QStringView text)
{
    char16_t high = 0;
    for (QChar c : text)
        high |= c.unicode() & 0xff00;
    return high == 0;
}

// The widest line of each font that `measured` marks, in points, measured in `fonts`, the letter
// widths of each font measured once. A line of letters among the first 256 is measured only when it
// could be wider than the widest found so far (its letters times the widest of those 256), the
// longest line of each font first: in the fixed-pitch fonts of the reports one line of each font is
// measured, however many thousand lines the document has.
std::vector<double> widestLines(const PageDocument& document, const std::vector<PrintFont>& fonts,
    const std::vector<bool>& measured, const std::vector<const PageLine*>& longest)
{
    std::vector<std::optional<CharacterAdvances>> advances(fonts.size());
    std::vector<double> widestLetter(fonts.size(), 0);
    std::vector<double> widest(fonts.size(), 0);
    const auto measure = [&](const PageLine& line) {
        std::optional<CharacterAdvances>& font = advances[line.font];
        if (!font) {
            font.emplace(ResolvedPrintFont(fonts[line.font]));
            widestLetter[line.font] = font->widestLatin1();
        }
        const QStringView text = document.lineText(line);
        // Sums of letter widths in another order differ in the last bits: those never make a line wider.
        if (line.textLength * widestLetter[line.font] <= widest[line.font] * (1 + 1e-9) && latin1Only(text))
            return;
        widest[line.font] = std::max(widest[line.font], font->width(text));
    };
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (measured[i] && longest[i])
            measure(*longest[i]);
    }
    for (const Page& page : document.pages) {
        for (const PageLine& line : page.lines) {
            if (measured[line.font])
                measure(line);
        }
    }
    return widest;
}

} // namespace

void FitLinesToPrintableWidth(PageDocument& document)
{
    const double room = document.setup.textWidth();
    const std::size_t count = document.fonts.size();
    std::vector<int> longest(count, 0);
    std::vector<const PageLine*> longestLine(count, nullptr);
    for (const Page& page : document.pages) {
        for (const PageLine& line : page.lines) {
            if (line.textLength > longest[line.font]) {
                longest[line.font] = line.textLength;
                longestLine[line.font] = &line;
            }
        }
    }
    // A font whose longest line would fit even in its widest letter needs no measuring.
    std::vector<bool> mayOverflow(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        const double widestLetter =
            PrinterResolutionMetrics(ResolvedPrintFont(document.fonts[i])).maxWidth() * PrinterUnitPoints;
        mayOverflow[i] = longest[i] * widestLetter > room;
    }
    if (std::none_of(mayOverflow.begin(), mayOverflow.end(), [](bool may) { return may; }))
        return;

    std::vector<PrintFont> fonts = document.fonts;
    bool shrunk = false;
    for (int round = 0; round < Rounds; ++round) {
        double factor = 1;
        for (double width : widestLines(document, fonts, mayOverflow, longestLine)) {
            if (width > room)
                factor = std::min(factor, room / width);
        }
        if (factor >= 1)
            break;
        for (std::size_t i = 0; i < count; ++i) {
            if (longest[i] > 0)
                fonts[i].pointSize = std::max(SmallestSize, std::floor(fonts[i].pointSize * factor * 100) / 100);
        }
        shrunk = true;
    }
    if (!shrunk)
        return;
    // The lines take the reduced fonts as entries of their own: runs of rich text may share the old ones.
    std::vector<int> reduced(count);
    for (std::size_t i = 0; i < count; ++i)
        reduced[i] = longest[i] > 0 ? document.fontIndex(fonts[i]) : static_cast<int>(i);
    for (Page& page : document.pages) {
        for (PageLine& line : page.lines)
            line.font = reduced[line.font];
    }
}
