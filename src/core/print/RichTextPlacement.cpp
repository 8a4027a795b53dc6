/*
 * Turns a laid-out rich-text document into positioned text runs, border rules and pictures on
 * report pages. PlaceRichText first settles the measure and width of the layout, then
 * LineCollector reads the result into one list of lines ordered by height, and the closing loop
 * hands these to pages, opening a new page where a line does not fit. Up to that loop, heights are
 * in document units and run on through the whole text; the loop and toPage turn them into points
 * on one page. While it reads, the collector registers fonts and pictures with the composer, so
 * its lines hold indexes that mean something only there.
 */
#include "core/print/RichTextPlacement.h"

#include "core/print/PageComposer.h"
#include "core/richtext/RichTextPictures.h"
#include "core/richtext/RichTextUnits.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {

// The layout measures at 96 dots per inch, one dot being one unit of the document.
QImage& layoutDevice()
{
    // Static because the document's layout keeps the pointer passed to setPaintDevice, which must
    // stay valid after PlaceRichText returns.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // QImage states its resolution in dots per metre: 96 / 0.0254 is about 3779.5, rounded to
        // 3780.
        const int dotsPerMeter = qRound(96 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

struct PlacedPicture {
    QRectF rect;  // document units
    // Index into the pictures of the composer's document.
    int picture = 0;
};

// One line of the laid-out document, in document units from the top of the text. A table row is one
// too, holding the borders of its cells: its lines follow it onto the page where it starts.
struct LaidOutLine {
    double top = 0;
    double bottom = 0;
    bool startsPage = false;
    std::vector<PageTextRun> runs;
    std::vector<PlacedPicture> pictures;
    std::vector<QLineF> rules;
};

class LineCollector {
public:
    LineCollector(PageComposer& composer, QTextDocument& document) : m_composer(composer), m_document(document) {}

    std::vector<LaidOutLine> collect();

private:
    void collectBlock(const QTextBlock& block);
    void collectTable(QTextTable* table);
    void addText(LaidOutLine& out, const QTextLine& line, QPointF origin, const QString& text, int from, int to,
        bool splitWords, const QTextCharFormat& format, int formatIndex);
    // Looks the font up by formatIndex alone, so that must be the index of the same format within
    // this document.
    int fontFor(const QTextCharFormat& format, int formatIndex);
    int pictureFor(const QString& name);

    PageComposer& m_composer;
    QTextDocument& m_document;
    std::vector<LaidOutLine> m_lines;
    std::unordered_map<int, int> m_fonts;  // document format index to page font index
    // Picture name to index in the composer's document, or -1 for a picture that could not be
    // loaded, so that it is not tried again.
    std::unordered_map<QString, int> m_pictures;
};

// Moves the collected lines out at the end, so a collector serves for one call.
std::vector<LaidOutLine> LineCollector::collect()
{
    // This walk also passes through the blocks inside table cells, so the frame walk below has
    // only the rows and their borders left to add.
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
        collectBlock(block);
    // A stack in place of recursion reaches tables nested in other frames; the visiting order
    // hardly matters, as the lines are sorted by height afterwards.
    std::vector<QTextFrame*> frames{m_document.rootFrame()};
    while (!frames.empty()) {
        QTextFrame* frame = frames.back();
        frames.pop_back();
        if (auto* table = qobject_cast<QTextTable*>(frame))
            collectTable(table);
        for (QTextFrame* child : frame->childFrames())
            frames.push_back(child);
    }
    // Table cells side by side come one after the other in the document: place by height.
    std::stable_sort(m_lines.begin(), m_lines.end(), [](const LaidOutLine& a, const LaidOutLine& b) { return a.top < b.top; });
    return std::move(m_lines);
}

void LineCollector::collectBlock(const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    if (!layout)
        return;
    // Line positions are relative to their block; adding this origin makes them positions in the
    // document.
    const QPointF origin = m_document.documentLayout()->blockBoundingRect(block).topLeft();
    const QString text = block.text();
    const bool justified = (block.blockFormat().alignment() & Qt::AlignJustify) != 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        LaidOutLine out;
        out.top = origin.y() + line.y();
        out.bottom = out.top + line.height();
        // Only the first line carries the request, otherwise a wrapped paragraph would ask for a
        // new page at each of its lines.
        out.startsPage = i == 0 && (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
        const int lineStart = line.textStart();
        const int lineEnd = lineStart + line.textLength();
        // The last line of a justified paragraph is not stretched, so its words can stay together
        // in one run.
        const bool splitWords = justified && i + 1 < layout->lineCount();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Clips the fragment to this line, in positions within the block. A fragment at
            // document position 120, 30 long, in a block starting at 100 covers 20 to 50; on a
            // line covering 0 to 40 it yields 20 to 40, and the next line takes the rest.
            const int from = std::max(fragment.position() - block.position(), lineStart);
            const int to = std::min(fragment.position() - block.position() + fragment.length(), lineEnd);
            if (from >= to)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                const int picture = pictureFor(image.name());
                if (picture < 0)
                    continue;
                const QSize pixels = m_composer.document().pictures[picture].size();
                // A size missing from the format falls back to the picture's own, one pixel
                // counting as one document unit.
                const double width = image.width() > 0 ? image.width() : pixels.width();
                const double height = image.height() > 0 ? image.height() : pixels.height();
                // An image takes up one character, and equal images side by side can share a
                // fragment, so each position gets its own picture, standing on the baseline.
                for (int at = from; at < to; ++at) {
                    const double x = origin.x() + line.cursorToX(at);
                    const double baseline = out.top + line.ascent();
                    out.pictures.push_back({QRectF(x, baseline - height, width, height), picture});
                }
                continue;
            }
            addText(out, line, origin, text, from, to, splitWords, format, fragment.charFormatIndex());
        }
        // A line with no runs or pictures, such as an empty paragraph, is kept too: its height
        // counts for page breaks and for where the text ends.
        m_lines.push_back(std::move(out));
    }
}

// Adds one entry per row, spanning the highest top to the lowest bottom of its cells, padding
// included. Rows without borders are added as well, because their full height decides whether the
// row still fits on the page.
void LineCollector::collectTable(QTextTable* table)
{
    QAbstractTextDocumentLayout* layout = m_document.documentLayout();
    const QTextTableFormat format = table->format();
    const double padding = format.cellPadding();
    const bool bordered = format.border() > 0;
    // Neighbouring cells share their edges: the gap the border leaves between them closes.
    const double gap = 2 * format.border() + format.cellSpacing() + 1;
    // Starting at the lowest double makes the distance to the first row enormous, so that row
    // keeps its own top.
    double previousBottom = std::numeric_limits<double>::lowest();
    for (int row = 0; row < table->rows(); ++row) {
        LaidOutLine out;
        out.top = std::numeric_limits<double>::max();
        out.bottom = std::numeric_limits<double>::lowest();
        std::vector<QRectF> cells;
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            // cellAt returns the same spanning cell for each grid position it covers; only its top
            // left position passes here, so it is counted once.
            if (cell.row() != row || cell.column() != column)
                continue;  // covered by a spanning cell
            const QRectF first = layout->blockBoundingRect(cell.firstCursorPosition().block());
            const QRectF last = layout->blockBoundingRect(cell.lastCursorPosition().block());
            const QTextLayout* lines = cell.firstCursorPosition().block().layout();
            // The width of a QTextLine is the room given to it, not the length of its text, so
            // short text still gives the full cell width.
            const double width = lines && lines->lineCount() > 0 ? lines->lineAt(0).width() : first.width();
            cells.push_back(QRectF(first.left() - padding, first.top() - padding, width + 2 * padding, 0));
            out.top = std::min(out.top, first.top() - padding);
            out.bottom = std::max(out.bottom, last.bottom() + padding);
        }
        // A row wholly covered by cells spanning from above adds nothing and leaves previousBottom
        // as it was.
        if (cells.empty())
            continue;
        // With border 1 and cell spacing 2 the limit is 5: a row at 43 below one ending at 40 is
        // pulled up to 40, while one at 46 stays apart.
        if (out.top > previousBottom && out.top - previousBottom < gap)
            out.top = previousBottom;
        previousBottom = out.bottom;
        if (bordered) {
            // The loop below takes the next element for the neighbour on the right, which holds
            // only in order of left edges.
            std::sort(cells.begin(), cells.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
            for (std::size_t i = 0; i + 1 < cells.size(); ++i)
                if (cells[i + 1].left() > cells[i].right() && cells[i + 1].left() - cells[i].right() < gap)
                    cells[i].setRight(cells[i + 1].left());
            // Works on copies stretched to the height of the row, so that boxes line up even when
            // their texts differ in length.
            for (QRectF cell : cells) {
                cell.setTop(out.top);
                cell.setBottom(out.bottom);
                out.rules.insert(out.rules.end(), {QLineF(cell.topLeft(), cell.topRight()),
                                                      QLineF(cell.bottomLeft(), cell.bottomRight()),
                                                      QLineF(cell.topLeft(), cell.bottomLeft()),
                                                      QLineF(cell.topRight(), cell.bottomRight())});
            }
        }
        m_lines.push_back(std::move(out));
    }
}

// Adds the text between `from` and `to` (positions in the block) as runs: tabs, and blanks of a
// justified line, separate the runs so that each lands where the layout put it.
void LineCollector::addText(LaidOutLine& out, const QTextLine& line, QPointF origin, const QString& text, int from,
    int to, bool splitWords, const QTextCharFormat& format, int formatIndex)
{
    const QRgb colour = format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush
        ? format.foreground().color().rgba()
        : qRgb(0, 0, 0);
    // Zero is fully transparent; the alpha test below reads it as no highlight.
    const QRgb highlight = format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush
        ? format.background().color().rgba()
        : 0;
    int start = from;
    // Runs one step past the last character to flush the final piece. In "ab<tab>cd" the tab at 2
    // closes "ab" and the end at 5 closes "cd"; in a justified "one  two" the "t" at 5 closes
    // "one" with both its blanks.
    for (int i = from; i <= to; ++i) {
        const QChar c = i < to ? text[i] : QChar();
        // A word of a justified line keeps the blanks after it, so that its run (and highlight)
        // reaches the next word however wide the layout made the gap.
        const bool wordEnds = splitWords && i > start && text[i - 1] == u' ' && c != u' ';
        const bool separator = c == u'\t' || c == QChar::LineSeparator || wordEnds;
        if (i < to && !separator)
            continue;
        QString piece = text.mid(start, i - start);
        // Position and width are measured from start and i in the block's text, so dropping
        // characters here does not shift the run.
        piece.remove(QChar::SoftHyphen);
        // A piece made only of blanks shows nothing unless a highlight paints it.
        if (!piece.isEmpty() && (qAlpha(highlight) > 0 || !piece.trimmed().isEmpty())) {
            PageTextRun run;
            run.x = origin.x() + line.cursorToX(start);
            run.width = line.cursorToX(i) - line.cursorToX(start);
            run.baseline = out.top + line.ascent();
            run.ascent = line.ascent();
            run.descent = line.descent();
            run.font = fontFor(format, formatIndex);
            run.colour = colour;
            run.highlight = highlight;
            run.text = piece;
            out.runs.push_back(std::move(run));
        }
        start = wordEnds ? i : i + 1;
    }
}

int LineCollector::fontFor(const QTextCharFormat& format, int formatIndex)
{
    const auto found = m_fonts.find(formatIndex);
    if (found != m_fonts.end())
        return found->second;
    // Attributes the format leaves unset are filled in from the document's default font.
    const QFont font = format.font().resolve(m_document.defaultFont());
    PrintFont printFont;
    printFont.name = QFontInfo(font).family();  // the family the layout measured with
    // pointSizeF is -1 for a font sized in pixels; its pixel size is then converted like any other
    // document length.
    printFont.pointSize = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * PointsPerUnit;
    printFont.bold = font.weight() > QFont::Medium;
    printFont.italic = font.italic();
    printFont.underline = font.underline();
    printFont.strikeout = font.strikeOut();
    const int index = m_composer.fontIndex(printFont);
    m_fonts.emplace(formatIndex, index);
    return index;
}

int LineCollector::pictureFor(const QString& name)
{
    const auto found = m_pictures.find(name);
    if (found != m_pictures.end())
        return found->second;
    QImage image;
    image.loadFromData(PictureBytes(m_document, name));
    int index = -1;
    if (!image.isNull()) {
        auto& pictures = m_composer.document().pictures;
        pictures.push_back(image);
        index = static_cast<int>(pictures.size()) - 1;
    }
    m_pictures.emplace(name, index);
    return index;
}

// Moves a run or picture from document units to its place on the page, in points.
void toPage(PageTextRun& run, double left, double shift)
{
    // Both offsets are already in points, and only positions take them; width, ascent and descent
    // are just scaled.
    run.x = left + run.x * PointsPerUnit;
    run.baseline = shift + run.baseline * PointsPerUnit;
    run.width *= PointsPerUnit;
    run.ascent *= PointsPerUnit;
    run.descent *= PointsPerUnit;
}

} // namespace

void PlaceRichText(PageComposer& composer, QTextDocument& document)
{
    const PageSetup setup = composer.document().setup;
    const double left = setup.leftMargin;
    const double top = setup.topMargin;
    // Without margins of its own, the set-up keeps the larger of the two margins free: height 842,
    // top 40 and bottom 20 give 802, not 822.
    const double bottom = setup.ownMargins ? setup.height() - setup.bottomMargin
                                           : setup.height() - std::max(setup.topMargin, setup.bottomMargin);
    const double width = setup.textWidth();

    // Metrics, device, margin and width decide where lines break and lie, so they are set before
    // anything reads the layout.
    document.setUseDesignMetrics(true);
    document.documentLayout()->setPaintDevice(&layoutDevice());
    document.setDocumentMargin(0);
    document.setTextWidth(width / PointsPerUnit);
    document.documentLayout()->documentSize();  // lays the whole document out

    const std::vector<LaidOutLine> lines = LineCollector(composer, document).collect();
    if (lines.empty())
        return;
    const Page& current = composer.document().pages.back();
    // Keeps blank pages from arising: on a page still unused, neither a page request nor a line
    // too tall for the page opens another.
    bool pageUsed = !current.lines.empty() || !current.runs.empty() || !current.pictures.empty()
        || !current.rules.empty() || !current.boxes.empty() || !current.boxedTexts.empty();
    // Document height `start` lies at page height `at`.
    double start = lines.front().top;
    double at = composer.position();
    double end = at;
    for (const LaidOutLine& line : lines) {
        const double lineBottom = at + (line.bottom - start) * PointsPerUnit;
        if (pageUsed && (line.startsPage || lineBottom > bottom)) {
            composer.newPage();
            // From here on this line's top maps to the top margin, so any space above it in the
            // document is dropped.
            start = line.top;
            at = top;
            end = top;
        }
        // Folds both origins into one offset: a height equal to start lands exactly on at, and one
        // 20 units lower lands 20 * PointsPerUnit below it.
        const double shift = at - start * PointsPerUnit;
        // Fetched anew for each line, since newPage may just have changed which page is last.
        Page& page = composer.document().pages.back();
        for (PageTextRun run : line.runs) {
            toPage(run, left, shift);
            page.runs.push_back(std::move(run));
        }
        for (const QLineF& rule : line.rules)
            page.rules.push_back({QPointF(left + rule.x1() * PointsPerUnit, shift + rule.y1() * PointsPerUnit),
                QPointF(left + rule.x2() * PointsPerUnit, shift + rule.y2() * PointsPerUnit)});
        for (const PlacedPicture& picture : line.pictures) {
            const QRectF& r = picture.rect;
            page.pictures.push_back({QRectF(left + r.x() * PointsPerUnit, shift + r.y() * PointsPerUnit,
                                         r.width() * PointsPerUnit, r.height() * PointsPerUnit),
                picture.picture});
        }
        // A maximum, because a table row comes before its own text and cells side by side end at
        // different heights: the last line need not be the lowest.
        end = std::max(end, at + (line.bottom - start) * PointsPerUnit);
        pageUsed = true;
    }
    composer.setPosition(end);
}
