/*
 * Lays a document out into printable pages, then picks and repeats pages for a print run.
 * PrintedPageOrder yields page numbers counted from 1, and SelectPages turns such a list into a
 * new document.
 */
#include "office/writer/WriterPages.h"

#include "core/print/PageComposer.h"
#include "core/print/RichTextPlacement.h"

#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace {

constexpr double PointsPerTwip = 1.0 / 20;

} // namespace

PageDocument ComposeWriterPages(const QTextDocument& document, const PageTwips& page)
{
    // The layout for paper changes the document's own; the window keeps showing the original.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    return ComposeWriterPagesOfCopy(*copy, page);
}

PageDocument ComposeWriterPagesOfCopy(QTextDocument& copy, const PageTwips& page)
{
    // The page model is given points, 20 twips each: an A4 width of 11906 becomes 595.3. Negative
    // margins count as 0.
    PageSetup setup;
    setup.ownMargins = true;
    setup.paperWidth = page.width * PointsPerTwip;
    setup.paperHeight = page.height * PointsPerTwip;
    setup.leftMargin = std::max(0, page.marginLeft) * PointsPerTwip;
    setup.topMargin = std::max(0, page.marginTop) * PointsPerTwip;
    setup.rightMargin = std::max(0, page.marginRight) * PointsPerTwip;
    setup.bottomMargin = std::max(0, page.marginBottom) * PointsPerTwip;
    PageComposer composer;
    const QFont font = copy.defaultFont();
    // A font sized in pixels reports a point size of -1; 12 points then stand in.
    composer.start(setup, PrintFont{font.family(), font.pointSizeF() > 0 ? font.pointSizeF() : 12, false});
    PlaceRichText(composer, copy);
    return std::move(composer.document());
}

std::vector<int> PrintedPageOrder(int copies, int from, int to, int pageCount)
{
    // The range is cut to the existing pages: 0 to 99 of 3 pages becomes 1 to 3, while 5 to 6
    // becomes empty.
    from = std::max(from, 1);
    to = std::min(to, pageCount);
    std::vector<int> order;
    if (from > to)
        return order;
    for (int copy = 0; copy < copies; ++copy)
        for (int page = from; page <= to; ++page)
            order.push_back(page);
    return order;
}

PageDocument SelectPages(const PageDocument& pages, const std::vector<int>& order)
{
    PageDocument chosen;
    chosen.setup = pages.setup;
    chosen.fonts = pages.fonts;
    chosen.pictures = pages.pictures;
    chosen.lineTexts = pages.lineTexts;
    chosen.pages.reserve(order.size());
    for (const int page : order)
        if (page >= 1 && page <= pages.pageCount())
            chosen.pages.push_back(pages.pages[page - 1]);
    return chosen;
}
