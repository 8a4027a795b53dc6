#include "core/print/PageRenderer.h"

#include "core/print/PrintFonts.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {

std::vector<QFont> resolvedFonts(const PageDocument& document)
{
    std::vector<QFont> fonts;
    fonts.reserve(document.fonts.size());
    for (const PrintFont& font : document.fonts)
        fonts.push_back(ResolvedPrintFont(font));
    return fonts;
}

void paintPage(QPainter& painter, const PageDocument& document, const std::vector<QFont>& fonts, int page)
{
    const double scaleX = painter.device()->logicalDpiX() / 72.0;
    const double scaleY = painter.device()->logicalDpiY() / 72.0;
    painter.setPen(Qt::black);
    int current = -1;
    for (const PageLine& line : document.pages[page - 1].lines) {
        if (line.text.isEmpty())
            continue;
        if (line.font != current) {
            current = line.font;
            painter.setFont(fonts[current]);
        }
        painter.drawText(QPointF(line.x * scaleX, line.baseline * scaleY), line.text);
    }
}

} // namespace

void PaintPage(QPainter& painter, const PageDocument& document, int page)
{
    if (page >= 1 && page <= document.pageCount())
        paintPage(painter, document, resolvedFonts(document), page);
}

QPageLayout DocumentPageLayout(const PageDocument& document)
{
    return QPageLayout(QPageSize(QPageSize::A4),
        document.setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
}

bool PaintDocument(const PageDocument& document, QPagedPaintDevice& device)
{
    device.setPageLayout(DocumentPageLayout(document));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const std::vector<QFont> fonts = resolvedFonts(document);
    for (int page = 1; page <= document.pageCount(); ++page) {
        if (page > 1 && !device.newPage())
            return false;
        paintPage(painter, document, fonts, page);
    }
    return painter.end();
}

bool WriteDocumentPdf(const PageDocument& document, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("Zelpa 6"));
    if (!PaintDocument(document, writer))
        return false;
    file.close();
    return file.error() == QFileDevice::NoError;
}
