#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// The frames a scanner hands over for one page, as SANE describes them: one frame for a grey or
// colour page, or one frame per colour for a scanner that passes three times.

enum class ScanFrameFormat { Gray, Rgb, Red, Green, Blue };

struct ScanFrame {
    ScanFrameFormat format = ScanFrameFormat::Gray;
    int depth = 8;          // bits per sample: 1, 8 or 16
    int pixelsPerLine = 0;
    int bytesPerLine = 0;
    int lines = -1;         // -1: as many as the data holds (a hand scanner does not know before)
    QByteArray data;
};

// The page the frames make: grey frames a grey image, colour frames (one, or red, green and blue
// apart) a colour one. 16-bit samples keep their high byte; in a 1-bit grey frame a set bit is
// black. A null image when the frames make no page.
QImage ImageFromScanFrames(const QList<ScanFrame>& frames);
