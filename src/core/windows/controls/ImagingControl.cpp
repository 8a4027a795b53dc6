/*
 * Shows one image at a percentage zoom inside a scroll area. The control owns the image and the
 * zoom, while the canvas keeps a pointer to that image and a copy of the zoom. A change to either
 * must therefore end in showImage, which resizes the canvas and repaints it.
 */
#include "core/windows/controls/ImagingControl.h"

#include "core/imaging/ImageFiles.h"
#include "core/imaging/ImageTurn.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

#include <cmath>

// The held image drawn at the zoom; only the part on screen is scaled at each paint, so a large
// zoom costs no memory.
class ImageCanvas : public QWidget {
public:
    explicit ImageCanvas(QWidget* parent) : QWidget(parent) {}

    void display(const QImage* image, double zoom)
    {
        m_image = image;
        m_zoom = zoom;
        // Neither side falls below one pixel: at 10 percent a 1000 by 3 image gives 100 by 1, as
        // 0.3 rounds to 0 and is raised to 1.
        const QSize size = image->isNull() ? QSize(0, 0)
                                           : QSize(std::max(1, int(std::lround(image->width() * zoom / 100))),
                                                   std::max(1, int(std::lround(image->height() * zoom / 100))));
        resize(size);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!m_image || m_image->isNull())
            return;
        QPainter painter(this);
        // Smooths only when shrinking; from 100 percent up, image pixels keep hard edges.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_zoom < 100);
        const double scale = m_zoom / 100;
        const QRectF target = QRectF(event->rect()).intersected(QRectF(rect()));
        // Maps the exposed area back to image pixels: at 200 percent, 50 pixels starting at 100
        // come from 25 image pixels starting at 50.
        const QRectF source(target.left() / scale, target.top() / scale, target.width() / scale, target.height() / scale);
        painter.drawImage(target, *m_image, source);
    }

private:
    const QImage* m_image = nullptr;
    double m_zoom = 100;
};

ImagingControl::ImagingControl(QWidget* parent) : QScrollArea(parent), m_canvas(new ImageCanvas(this))
{
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setWidget(m_canvas);
    setWidgetResizable(false);
    showImage();
}

void ImagingControl::discardImage()
{
    m_image = QImage();
    showImage();
}

void ImagingControl::setImage(const QImage& image)
{
    m_image = image;
    showImage();
    // A new page shows from its top left corner.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

bool ImagingControl::loadImageFile(const QString& path)
{
    QImage loaded = ReadImageFile(path);
    // A failed read leaves the present image on show.
    if (loaded.isNull())
        return false;
    setImage(loaded);
    return true;
}

void ImagingControl::rotateQuarterTurn()
{
    if (!hasImage())
        return;
    m_image = TurnImage(m_image, 9000, Qt::white);
    showImage();
}

bool ImagingControl::setDisplayZoom(double percent)
{
    // The negated test also refuses NaN, which fails both comparisons; a refused zoom changes
    // nothing.
    if (!(percent >= MinimumZoom && percent <= MaximumZoom))
        return false;
    m_zoom = percent;
    showImage();
    return true;
}

void ImagingControl::showImage()
{
    m_canvas->display(&m_image, m_zoom);
}
