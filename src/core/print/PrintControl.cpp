#include "core/print/PrintControl.h"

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
        if (!m_open && documentPageCount() > 0)
            CurrentPrinterPort().print(m_composer.document());
        break;
    default:
        break;
    }
}

void PrintControl::startDocument()
{
    m_composer.start(m_setup, m_font);
    m_open = true;
    m_pageShown = 1;
    emit pageShownChanged();
}

void PrintControl::endDocument()
{
    if (!m_open)
        return;
    m_open = false;
    emit documentEnded();
    if (!m_previewMode)
        CurrentPrinterPort().print(m_composer.document());
}

void PrintControl::setDocumentFontName(const QString& name)
{
    m_font.name = name;
    if (m_open)
        m_composer.setFont(m_font);
}

void PrintControl::setDocumentFontSize(double points)
{
    if (points <= 0)
        return;
    m_font.pointSize = points;
    if (m_open)
        m_composer.setFont(m_font);
}

void PrintControl::setDocumentFontBold(bool bold)
{
    m_font.bold = bold;
    if (m_open)
        m_composer.setFont(m_font);
}

void PrintControl::printTextLine(const QString& text)
{
    if (!m_open)
        startDocument();
    m_composer.appendLine(text);
}

void PrintControl::printRtfText(const QString& rtf)
{
    if (!m_open)
        startDocument();
    QTextDocument document;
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
    m_pageShown = std::clamp(page, 1, previewPageLimit());
    emit pageShownChanged();
}

bool PrintControl::choosePrinterDialog()
{
    return CurrentPrinterPort().choosePrinter();
}
