#pragma once

#include <QImage>
#include <QScrollArea>

class ImageCanvas;

// The imaging control: holds one page image and shows it at a zoom, with scroll bars when it does
// not fit. The image it holds is the one a window saves or prints; a turn changes it, the zoom
// only changes how it is shown.
class ImagingControl : public QScrollArea {
    Q_OBJECT
public:
    // The zooms the control shows, in percent.
    static constexpr double MinimumZoom = 1;
    static constexpr double MaximumZoom = 6400;

    explicit ImagingControl(QWidget* parent = nullptr);

    bool hasImage() const { return !m_image.isNull(); }
    void discardImage();
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    // Loads the image of a file in place of the held one; false (and nothing changed) when the
    // file cannot be read as an image.
    bool loadImageFile(const QString& path);

    // A quarter turn clockwise, the canvas enlarged so nothing is cut, white around it.
    void rotateQuarterTurn();

    double displayZoom() const { return m_zoom; }
    // False, with the zoom unchanged, for a zoom outside MinimumZoom to MaximumZoom.
    bool setDisplayZoom(double percent);

private:
    void showImage();

    QImage m_image;
    double m_zoom = 100;
    ImageCanvas* m_canvas;
};
