/*
 * Gathers page set-up, font and table state in members, and startDocument hands the set-up and
 * font to the composer, which builds the pages. Lines, tables, pictures and rich text open a
 * document by themselves when none is open. Ending the document fits its lines to the printable
 * width, then either sends it to the current printer port or, in preview mode, keeps it for a
 * later print action. Twips and millimetres are turned into points on the way in.
 */
#include "core/print/PrintControl.h"

#include "core/print/LineWidthFit.h"
#include "core/print/PrinterPort.h"
#include "core/print/PrintFonts.h"
#include "core/print/RichTextPlacement.h"
#include "core/richtext/RtfReader.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace {

constexpr double PointsPerMillimetre = 72.0 / 25.4;
constexpr double TwipsPerPoint = 20;

// The pattern takes the whole text, so "12,5 mm" gives 12.5, while a sign, another unit or a bare
// number gives nothing and the caller keeps its old margin.
std::optional<double> millimetres(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+(?:[.,]\\d+)?)\\s*mm\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).replace(u',', u'.').toDouble();
}

} // namespace

void PrintControl::setTopMarginText(const QString& text)
{
    // For example, "10mm" becomes 10 * 72 / 25.4, about 28.35 points.
    if (const auto mm = millimetres(text))
        m_setup.topMargin = *mm * PointsPerMillimetre;
}

void PrintControl::setLeftMarginText(const QString& text)
{
    if (const auto mm = millimetres(text))
        m_setup.leftMargin = *mm * PointsPerMillimetre;
}

void PrintControl::setPageOrientation(int orientation)
{
    // Any other value leaves the orientation as it was.
    if (orientation == 0 || orientation == 1)
        m_setup.landscape = orientation == 1;
}

void PrintControl::setDocumentAction(int action)
{
    switch (action) {
    case ActionStartDocument:
        startDocument();
        break;
    case ActionNewPage:
        if (m_open)
            m_composer.newPage();
        break;
    case ActionEndDocument:
        endDocument();
        break;
    case ActionPrintDocument:
    case ActionPrintAll:
        // An open document is refused because its lines are fitted only when it ends.
        if (!m_open && documentPageCount() > 0)
            sendToPrinter();
        break;
    default:
        break;
    }
}

void PrintControl::startDocument()
{
    // The printed flag is cleared here so that printOutcome speaks of this document and not of the
    // one before.
    m_composer.start(m_setup, m_font);
    m_open = true;
    m_printed = false;
    m_pageShown = 1;
    emit pageShownChanged();
}

void PrintControl::endDocument()
{
    // A repeated end does nothing, so a document is not fitted or sent twice.
    if (!m_open)
        return;
    m_open = false;
    // Fitting comes before the signal and the print, so that listeners and the printer both get
    // the fitted pages.
    FitLinesToPrintableWidth(m_composer.document());
    emit documentEnded();
    if (!m_previewMode)
        sendToPrinter();
}

void PrintControl::sendToPrinter()
{
    // A failed print leaves the flag alone: after one success the outcome stays Printed until the
    // next start.
    if (CurrentPrinterPort().print(m_composer.document()))
        m_printed = true;
}

void PrintControl::setPaperHeight(float twips)
{
    // Zero and negative sizes are ignored; 16838 twips give 841.9 points.
    if (twips > 0)
        m_setup.paperHeight = twips / TwipsPerPoint;
}

float PrintControl::paperHeight() const
{
    // Back to twips exactly: the single-precision value set survives the division and the product.
    return float(m_setup.paperHeight * TwipsPerPoint);
}

void PrintControl::setPaperWidth(double twips)
{
    if (twips > 0)
        m_setup.paperWidth = twips / TwipsPerPoint;
}

void PrintControl::setLeftMargin(double twips)
{
    // A negative margin counts as zero, whereas a paper size that is not positive is ignored.
    m_setup.leftMargin = std::max(0.0, twips) / TwipsPerPoint;
}

void PrintControl::setTopMargin(double twips)
{
    m_setup.topMargin = std::max(0.0, twips) / TwipsPerPoint;
}

void PrintControl::setBottomMargin(double twips)
{
    m_setup.bottomMargin = std::max(0.0, twips) / TwipsPerPoint;
}

void PrintControl::fontChanged()
{
    // Without an open document the change waits in m_font until startDocument passes it on.
    if (m_open)
        m_composer.setFont(m_font);
}

void PrintControl::setDocumentFontName(const QString& name)
{
    m_font.name = name;
    fontChanged();
}

void PrintControl::setDocumentFontSize(double points)
{
    if (points <= 0)
        return;
    m_font.pointSize = points;
    fontChanged();
}

void PrintControl::setDocumentFontBold(bool bold)
{
    m_font.bold = bold;
    fontChanged();
}

void PrintControl::setDocumentFontItalic(bool italic)
{
    m_font.italic = italic;
    fontChanged();
}

void PrintControl::setDocumentFontStrikethru(bool strikethru)
{
    m_font.strikeout = strikethru;
    fontChanged();
}

void PrintControl::setDocumentFontUnderline(bool underline)
{
    m_font.underline = underline;
    fontChanged();
}

void PrintControl::startTable()
{
    if (!m_open)
        startDocument();
    // The border may be set before the table starts, so it alone survives the reset; shape,
    // alignment and cell texts of the previous table are dropped.
    const int border = m_table.border;
    m_table = PageTable{};
    m_table.border = border;
    m_tableOpen = true;
}

void PrintControl::setTableCellText(int row, int column, const QString& text)
{
    // A second text for the same cell replaces the first.
    if (m_tableOpen)
        m_table.cells[{row, column}] = text;
}

void PrintControl::endTable()
{
    if (!m_tableOpen || !m_open)
        return;
    m_tableOpen = false;
    // The table starts where the last text stopped, and its height in points moves the position
    // below it, so that the next line does not print over it.
    const double top = m_composer.position();
    const double height = PlaceTable(m_composer.document().pages.back(), m_table, m_font, m_setup.leftMargin, top);
    m_composer.setPosition(top + height);
}

void PrintControl::printTextLine(const QString& text)
{
    if (!m_open)
        startDocument();
    m_composer.appendLine(text);
}

void PrintControl::placePicture(const QImage& picture, double left, double top)
{
    if (picture.isNull())
        return;
    if (!m_open)
        startDocument();
    // An inch is 0.0254 metres and 72 points, so a picture 960 pixels wide at 96 dots per inch
    // comes out 720 points wide.
    constexpr double PointsPerMetre = 72 / 0.0254;
    constexpr double ScreenDotsPerMetre = 96 / 0.0254;  // for a picture that carries no resolution
    const double dotsX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : ScreenDotsPerMetre;
    const double dotsY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : ScreenDotsPerMetre;
    const QPointF corner(std::max(0.0, left) / TwipsPerPoint, std::max(0.0, top) / TwipsPerPoint);
    QSizeF size(picture.width() / dotsX * PointsPerMetre, picture.height() / dotsY * PointsPerMetre);
    PageDocument& document = m_composer.document();
    // The room runs from the corner to the paper's edges, not to the margins. With a corner past
    // an edge it is negative, and expandedTo raises it to at least one point so that the scaled
    // size stays positive.
    const QSizeF room(document.setup.width() - corner.x(), document.setup.height() - corner.y());
    if (size.width() > room.width() || size.height() > room.height())
        size = size.scaled(room.expandedTo(QSizeF(1, 1)), Qt::KeepAspectRatio);
    // The picture is stored first because the page refers to it by its index, the last one in the
    // document's list.
    document.pictures.push_back(picture);
    document.pages.back().pictures.push_back({QRectF(corner, size), int(document.pictures.size()) - 1});
}

void PrintControl::printRtfText(const QString& rtf)
{
    if (!m_open)
        startDocument();
    QTextDocument document;
    // Text that does not read as RTF is printed as plain text.
    if (!ReadRtf(RtfBytes(rtf), document))
        document.setPlainText(rtf);
    document.setDefaultFont(ResolvedPrintFont(m_font));  // for text that names no font
    PlaceRichText(m_composer, document);
}

void PrintControl::setPreviewZoom(double percent)
{
    m_zoom = std::clamp(percent, MinimumZoom, MaximumZoom);
    emit zoomChanged();
}

void PrintControl::setPreviewPageNumber(int page)
{
    // The limit is at least 1 even for a document without pages, which keeps the bounds of the
    // clamp in order.
    m_pageShown = std::clamp(page, 1, previewPageLimit());
    emit pageShownChanged();
}

bool PrintControl::choosePrinterDialog()
{
    return CurrentPrinterPort().choosePrinter();
}
