/*
 * Builds one page image from the raw frames of a scan. ImageFromScanFrames has readable check
 * every frame first, since the helpers after it divide by and index with the frame's sizes
 * unchecked; the first frame's format then chooses between grey, colour and three passes. Heights
 * come from linesOf, so a line that arrived in part is left out.
 */
#include "core/imaging/ScanFrames.h"

#include <cstring>

namespace {

// Sample `index` of a line, scaled to 0..255.
int sampleAt(const uchar* line, int depth, int index)
{
    switch (depth) {
    // The leftmost pixel is the highest bit: index 10 is bit 5 of byte 1.
    case 1: return (line[index / 8] >> (7 - index % 8)) & 1 ? 255 : 0;
    case 16: {
        quint16 sample;
        std::memcpy(&sample, line + 2 * index, sizeof sample);  // host byte order, unaligned safe
        return sample >> 8;
    }
    default: return line[index];
    }
}

bool readable(const ScanFrame& frame)
{
    if (frame.depth != 1 && frame.depth != 8 && frame.depth != 16)
        return false;
    const int samples = frame.format == ScanFrameFormat::Rgb ? 3 : 1;
    // Bits rounded up to whole bytes: 10 grey pixels of 1 bit need (10 + 7) / 8 = 2. Counted in 64
    // bits, so that a wide line does not overflow.
    const qint64 needed = (qint64(frame.pixelsPerLine) * samples * frame.depth + 7) / 8;
    return frame.pixelsPerLine > 0 && frame.bytesPerLine >= needed && needed > 0;
}

int linesOf(const ScanFrame& frame)
{
    // Cut down to whole lines: 250 bytes at 100 a line hold 2. Needs a frame that readable passed,
    // whose bytesPerLine is above 0.
    const int held = int(frame.data.size() / frame.bytesPerLine);
    return frame.lines < 0 ? held : std::min(frame.lines, held);
}

const uchar* lineOf(const ScanFrame& frame, int y)
{
    return reinterpret_cast<const uchar*>(frame.data.constData()) + qint64(y) * frame.bytesPerLine;
}

QImage grayImage(const ScanFrame& frame)
{
    QImage image(frame.pixelsPerLine, linesOf(frame), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = lineOf(frame, y);
        uchar* out = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const int value = sampleAt(line, frame.depth, x);
            out[x] = uchar(frame.depth == 1 ? 255 - value : value);
        }
    }
    return image;
}

QImage colourImage(const ScanFrame& frame)
{
    QImage image(frame.pixelsPerLine, linesOf(frame), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = lineOf(frame, y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            out[x] = qRgb(sampleAt(line, frame.depth, 3 * x), sampleAt(line, frame.depth, 3 * x + 1),
                          sampleAt(line, frame.depth, 3 * x + 2));
    }
    return image;
}

// Red, green and blue frames of one page laid over each other; a colour that never came stays 0.
QImage threePassImage(const QList<ScanFrame>& frames)
{
    const ScanFrame& first = frames.front();
    // The passes may differ in length; only the lines that all of them hold are kept.
    int height = linesOf(first);
    for (const ScanFrame& frame : frames)
        height = std::min(height, linesOf(frame));
    QImage image(first.pixelsPerLine, height, QImage::Format_RGB32);
    // The samples are or-ed in below, so the pixels, uninitialised in a new QImage, must start at
    // 0.
    image.fill(qRgb(0, 0, 0));
    for (const ScanFrame& frame : frames) {
        // Puts the sample in its colour's byte of the pixel: a red 0x80 becomes 0x800000.
        const int shift = frame.format == ScanFrameFormat::Red ? 16 : frame.format == ScanFrameFormat::Green ? 8 : 0;
        const int width = std::min(image.width(), frame.pixelsPerLine);
        for (int y = 0; y < height; ++y) {
            const uchar* line = lineOf(frame, y);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                out[x] |= QRgb(sampleAt(line, frame.depth, x)) << shift;
        }
    }
    return image;
}

} // namespace

QImage ImageFromScanFrames(const QList<ScanFrame>& frames)
{
    if (frames.isEmpty())
        return {};
    for (const ScanFrame& frame : frames) {
        if (!readable(frame))
            return {};
    }
    const ScanFrame& first = frames.front();
    QImage image;
    switch (first.format) {
    case ScanFrameFormat::Gray: image = grayImage(first); break;
    case ScanFrameFormat::Rgb: image = colourImage(first); break;
    default:
        // A page begun with a single-colour pass may hold only such passes.
        for (const ScanFrame& frame : frames) {
            if (frame.format == ScanFrameFormat::Gray || frame.format == ScanFrameFormat::Rgb)
                return {};
        }
        image = threePassImage(frames);
    }
    return image.height() > 0 ? image : QImage();
}
