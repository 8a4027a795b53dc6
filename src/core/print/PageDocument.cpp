/*
 * Reads a page back as plain text and hands out indices into the document's font list. Runs of
 * rich text are first joined into lines by their baselines, then merged with the plain lines by
 * height on the page, and boxed texts follow. Fonts are only ever appended here, so the indices
 * that lines and runs already hold stay valid.
 */
#include "core/print/PageDocument.h"

#include <algorithm>

namespace {

// Baselines closer than this are one line.
constexpr double SameBaseline = 0.5;
// A gap wider than this between two runs is read as a blank.
constexpr double RunGap = 1.0;

struct TextLine {
    double baseline = 0;
    QString text;
};

std::vector<TextLine> runLines(const std::vector<PageTextRun>& runs)
{
    std::vector<const PageTextRun*> sorted;
    for (const PageTextRun& run : runs)
        sorted.push_back(&run);
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const PageTextRun* a, const PageTextRun* b) { return a->baseline < b->baseline; });
    std::vector<TextLine> lines;
    for (auto first = sorted.begin(); first != sorted.end();) {
        auto last = first;
        while (last != sorted.end() && (*last)->baseline - (*first)->baseline < SameBaseline)
            ++last;
        std::stable_sort(first, last, [](const PageTextRun* a, const PageTextRun* b) { return a->x < b->x; });
        TextLine line{(*first)->baseline, QString()};
        for (auto run = first; run != last; ++run) {
            // A run from 10, 20 wide, ends at 30: the next at 31 joins directly, at 31.5 after a
            // blank.
            if (run != first && (*run)->x - ((*(run - 1))->x + (*(run - 1))->width) > RunGap)
                line.text += u' ';
            line.text += (*run)->text;
        }
        while (line.text.endsWith(u' '))
            line.text.chop(1);
        lines.push_back(std::move(line));
        first = last;
    }
    return lines;
}

} // namespace

QStringList PageDocument::pageText(int page) const
{
    QStringList text;
    if (page < 1 || page > pageCount())
        return text;
    const Page& shown = pages[page - 1];
    if (shown.runs.empty()) {
        for (const PageLine& line : shown.lines)
            text << lineText(line).toString();
    } else {
        std::vector<TextLine> lines;
        for (const PageLine& line : shown.lines)
            lines.push_back({line.baseline, lineText(line).toString()});
        for (TextLine& line : runLines(shown.runs))
            lines.push_back(std::move(line));
        // The sort is stable, so at equal baselines a plain line comes before a rich one.
        std::stable_sort(lines.begin(), lines.end(), [](const TextLine& a, const TextLine& b) { return a.baseline < b.baseline; });
        for (const TextLine& line : lines)
            text << line.text;
    }
    for (const PageBoxedText& boxed : shown.boxedTexts)
        text << boxed.text;
    return text;
}

int PageDocument::fontIndex(const PrintFont& font)
{
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i] == font)
            return static_cast<int>(i);
    fonts.push_back(font);
    return static_cast<int>(fonts.size()) - 1;
}
