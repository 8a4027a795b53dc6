/*
 * Draws the pages of a document through a QPainter, for a single page on any painter, a whole
 * paged device or a PDF file. Coordinates stay in points until they are drawn, when each is
 * multiplied by the device's logical resolution over 72. Fonts are resolved once per call and then
 * looked up by the document's own indices. Painting a whole document sets the layout, begins the
 * painter, asks for each further page and ends the painter, and a failure on the way is passed up
 * as false.
 */
#include "core/print/PageRenderer.h"

#include "core/files/OwnFiles.h"
#include "core/print/PrintFonts.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// Keeps the order of the document's fonts, because lines and runs use their font index on this
// list directly.
std::vector<QFont> resolvedFonts(const PageDocument& document)
{
    std::vector<QFont> fonts;
    fonts.reserve(document.fonts.size());
    for (const PrintFont& font : document.fonts)
        fonts.push_back(ResolvedPrintFont(font));
    return fonts;
}

QRectF scaled(const QRectF& r, double scaleX, double scaleY)
{
    return QRectF(r.x() * scaleX, r.y() * scaleY, r.width() * scaleX, r.height() * scaleY);
}

void paintShapes(QPainter& painter, const Page& page, double scaleX, double scaleY)
{
    for (const PageBox& box : page.boxes)
        painter.fillRect(scaled(box.rect, scaleX, scaleY), box.colour);
    for (const PageRule& rule : page.rules) {
        QPen pen(rule.colour, rule.width * scaleX);
        // The default square cap would lengthen a rule by half its width at both ends; the flat
        // one stops at the given points.
        pen.setCapStyle(Qt::FlatCap);
        if (rule.dotted)
            pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawLine(QPointF(rule.from.x() * scaleX, rule.from.y() * scaleY), QPointF(rule.to.x() * scaleX, rule.to.y() * scaleY));
    }
    for (const PageBoxedText& boxed : page.boxedTexts) {
        if (boxed.text.isEmpty())
            continue;
        // The font is sized for the device's resolution, as the lines' fonts are.
        painter.setFont(ResolvedPrintFont(boxed.font));
        painter.setPen(boxed.colour);
        // The clip holds for this text alone; without the restore it would cut off whatever is
        // drawn next.
        painter.save();
        painter.setClipRect(scaled(boxed.rect, scaleX, scaleY));
        painter.drawText(scaled(boxed.rect, scaleX, scaleY), boxed.alignment, boxed.text);
        painter.restore();
    }
}

void paintRichText(QPainter& painter, const PageDocument& document, const std::vector<QFont>& fonts, const Page& page,
    double scaleX, double scaleY)
{
    // Pictures go first, so that text placed over one stays readable.
    for (const PagePicture& picture : page.pictures)
        painter.drawImage(scaled(picture.rect, scaleX, scaleY), document.pictures[picture.picture]);
    for (const PageTextRun& run : page.runs) {
        // The highlight reaches from the ascent above the baseline to the descent below it, and
        // must be filled before its text or it would cover it.
        if (qAlpha(run.highlight) > 0)
            painter.fillRect(QRectF(run.x * scaleX, (run.baseline - run.ascent) * scaleY, run.width * scaleX,
                                 (run.ascent + run.descent) * scaleY),
                QColor::fromRgba(run.highlight));
        painter.setPen(QColor::fromRgba(run.colour));
        painter.setFont(fonts[run.font]);
        painter.drawText(QPointF(run.x * scaleX, run.baseline * scaleY), run.text);
    }
}

// The page is counted from 1 and must exist; callers check that. At 600 dpi the scale is 600 / 72,
// so 36 points become 300 device units.
void paintPage(QPainter& painter, const PageDocument& document, const std::vector<QFont>& fonts, int page)
{
    const double scaleX = painter.device()->logicalDpiX() / 72.0;
    const double scaleY = painter.device()->logicalDpiY() / 72.0;
    paintShapes(painter, document.pages[page - 1], scaleX, scaleY);
    // The shapes leave their own pen and font behind: the pen is reset here, and the -1 below
    // matches no font index, so the first line with text sets its font.
    painter.setPen(Qt::black);
    int current = -1;
    for (const PageLine& line : document.pages[page - 1].lines) {
        if (line.textLength == 0)
            continue;
        if (line.font != current) {
            current = line.font;
            painter.setFont(fonts[current]);
        }
        painter.drawText(QPointF(line.x * scaleX, line.baseline * scaleY), document.lineText(line).toString());
    }
    paintRichText(painter, document, fonts, document.pages[page - 1], scaleX, scaleY);
}

} // namespace

void PaintPage(QPainter& painter, const PageDocument& document, int page)
{
    if (page >= 1 && page <= document.pageCount())
        paintPage(painter, document, resolvedFonts(document), page);
}

QPageLayout DocumentPageLayout(const PageDocument& document)
{
    // Paper sizes are portrait; a paper wider than high is the portrait paper turned.
    const PageSetup& setup = document.setup;
    // A size that is zero or negative counts as none, and the paper is then A4.
    const bool own = !setup.isA4() && setup.paperWidth > 0 && setup.paperHeight > 0;
    const bool turned = own && setup.paperWidth > setup.paperHeight;
    const QPageSize paper = !own ? QPageSize(QPageSize::A4)
                                 : QPageSize(QSizeF(std::min(setup.paperWidth, setup.paperHeight),
                                                 std::max(setup.paperWidth, setup.paperHeight)),
                                       QPageSize::Point, QString(), QPageSize::ExactMatch);
    // Two turns cancel out: paper 800 wide and 600 high without the landscape flag gives
    // landscape, with the flag portrait, as the setup's own width and height do. The exact match
    // keeps Qt from replacing the size by a standard one close to it.
    return QPageLayout(paper, setup.landscape != turned ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
        QPageLayout::Point);
}

bool PaintDocument(const PageDocument& document, QPagedPaintDevice& device)
{
    // Set before the painter begins, so that the first page already has this layout.
    device.setPageLayout(DocumentPageLayout(document));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const std::vector<QFont> fonts = resolvedFonts(document);
    for (int page = 1; page <= document.pageCount(); ++page) {
        // Beginning the painter opens the first page; asking for one there too would leave a blank
        // sheet in front.
        if (page > 1 && !device.newPage())
            return false;
        paintPage(painter, document, fonts, page);
    }
    return painter.end();
}

bool WriteDocumentPdf(const PageDocument& document, const QString& path)
{
    // The file the user chose, put in place whole: written through a new file beside its name, so
    // that a link standing there is replaced, never written through.
    own_files::Replacement saved(path, own_files::Reached::AsNamed);
    // The descriptor belongs to the replacement, so closing this file must leave it open for the
    // commit.
    QFile file;
    if (!saved.isOpen() || !file.open(saved.descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return false;
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("Zelpa 6"));
    if (!PaintDocument(document, writer))
        return false;
    // Closing writes out what is still buffered, so the error is looked at only afterwards, and
    // the commit comes last: a failed write never reaches it.
    file.close();
    return file.error() == QFileDevice::NoError && saved.commit();
}
