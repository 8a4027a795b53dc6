/*
 * Shows the control's current page on a white sheet inside a scroll area. The control holds the
 * document, page number and zoom; its signals make the view resize or repaint the sheet, which
 * reads those values afresh at each paint.
 */
#include "core/windows/printing/PrintPreviewView.h"

#include "core/print/PageRenderer.h"
#include "core/print/PrintControl.h"

#include <QPainter>

namespace {

class Sheet : public QWidget {
public:
    Sheet(PrintControl& control, QWidget* parent) : QWidget(parent), m_control(control) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The zoom is a percentage: 80 gives a scale of 0.8.
        const double zoom = m_control.previewZoom() / 100.0;
        painter.scale(zoom, zoom);
        PaintPage(painter, m_control.document(), m_control.previewPageNumber());
    }

private:
    PrintControl& m_control;
};

} // namespace

PrintPreviewView::PrintPreviewView(PrintControl& control, QWidget* parent)
    : QScrollArea(parent), m_control(control), m_sheet(new Sheet(control, this))
{
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setWidget(m_sheet);
    fitSheet();
    connect(&m_control, &PrintControl::zoomChanged, this, &PrintPreviewView::fitSheet);
    // Another page keeps the sheet's size, so a repaint is enough; a new zoom or document goes
    // through fitSheet.
    connect(&m_control, &PrintControl::pageShownChanged, m_sheet, qOverload<>(&QWidget::update));
    connect(&m_control, &PrintControl::documentEnded, this, &PrintPreviewView::fitSheet);
}

QSize PrintPreviewView::wholePageSize() const
{
    return m_sheet->size() + QSize(2 * frameWidth(), 2 * frameWidth());
}

void PrintPreviewView::fitSheet()
{
    const PageSetup& setup = m_control.document().setup;
    const double zoom = m_control.previewZoom() / 100.0;
    // Page sizes are in points, 72 to the inch: a width of 595 at zoom 80 on a 96 dpi screen gives
    // 595 * 0.8 * 96 / 72, rounded to 635 pixels.
    m_sheet->resize(qRound(setup.width() * zoom * logicalDpiX() / 72.0),
        qRound(setup.height() * zoom * logicalDpiY() / 72.0));
    // Resizing to an unchanged size repaints nothing, yet the document may be new.
    m_sheet->update();
}
