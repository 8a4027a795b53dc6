/*
 * Checks how scanned data becomes an image, how scanners are listed and used through SANE, and
 * when a scanning session ends. The frame tests build raw frames by hand and compare single pixels
 * of the result, so they need no scanner. The SANE tests switch to its test backend first and then
 * list, scan, end and restart a session. The last test installs a counting port in place of a real
 * one, to see that nested uses end the session once.
 */
#include "core/imaging/SaneScannerPort.h"
#include "core/imaging/ScanFrames.h"
#include "core/imaging/ScannerPort.h"
#include "support/SaneTestBackend.h"

#include <gtest/gtest.h>

namespace {

// The bytes per line may exceed what the width needs, and a line count of -1 stands for a length
// not known in advance.
ScanFrame frame(ScanFrameFormat format, int depth, int width, int bytesPerLine, int lines, QByteArray data)
{
    return {format, depth, width, bytesPerLine, lines, std::move(data)};
}

// Copies the values in the machine's own byte order, which is how SANE delivers 16-bit samples. On
// a little-endian machine 0x1234 becomes 34 12, yet the expected pixel is the same everywhere.
QByteArray samples16(std::initializer_list<quint16> values)
{
    QByteArray bytes;
    for (quint16 value : values)
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    return bytes;
}

// Each frame layout SANE hands over makes the page it describes: two pixels per line, the second
// line's first pixel checked too where the line carries padding.
TEST(ScanFrames, PagesFromFrameLayouts)
{
    using F = ScanFrameFormat;
    struct Case {
        const char* what;
        QList<ScanFrame> frames;
        QSize size;
        // The pixels at (0,0), (1,0) and (0,1). A zero fills in where the page has no such pixel,
        // and is not compared.
        QRgb first, second, secondLine;
    };
    // In the padded case each line has three bytes for two pixels; if the ff were not skipped, the
    // second line would start with it instead of 30. In the line art, 80 has only its top bit set,
    // so the first pixel is black and the second white. With -1 lines, three bytes at one per line
    // make three lines.
    const Case cases[] = {
        {"grey 8 bits, padded lines", {frame(F::Gray, 8, 2, 3, 2, QByteArray("\x10\x20\xff\x30\x40\xff", 6))},
         {2, 2}, qRgb(0x10, 0x10, 0x10), qRgb(0x20, 0x20, 0x20), qRgb(0x30, 0x30, 0x30)},
        {"grey 16 bits keeps the high byte", {frame(F::Gray, 16, 2, 4, 1, samples16({0x1234, 0xff00}))},
         {2, 1}, qRgb(0x12, 0x12, 0x12), qRgb(0xff, 0xff, 0xff), 0},
        {"line art: a set bit is black", {frame(F::Gray, 1, 2, 1, 2, QByteArray("\x80\x40", 2))},
         {2, 2}, qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 255, 255)},
        {"colour 8 bits", {frame(F::Rgb, 8, 2, 6, 1, QByteArray("\x01\x02\x03\x04\x05\x06", 6))},
         {2, 1}, qRgb(1, 2, 3), qRgb(4, 5, 6), 0},
        {"colour 16 bits", {frame(F::Rgb, 16, 1, 6, 1, samples16({0x0100, 0x0200, 0x0300}))},
         {1, 1}, qRgb(1, 2, 3), 0, 0},
        {"three passes", {frame(F::Red, 8, 2, 2, 1, QByteArray("\x0a\x0b", 2)),
                          frame(F::Green, 8, 2, 2, 1, QByteArray("\x14\x15", 2)),
                          frame(F::Blue, 8, 2, 2, 1, QByteArray("\x1e\x1f", 2))},
         {2, 1}, qRgb(10, 20, 30), qRgb(11, 21, 31), 0},
        {"hand scanner: lines counted from the data", {frame(F::Gray, 8, 1, 1, -1, QByteArray("\x01\x02\x03", 3))},
         {1, 3}, qRgb(1, 1, 1), 0, qRgb(2, 2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = ImageFromScanFrames(c.frames);
        // Stops here on a wrong size, since the pixels read below might then lie outside the
        // image.
        ASSERT_EQ(image.size(), c.size);
        EXPECT_EQ(image.pixel(0, 0), c.first);
        if (c.size.width() > 1) {
            EXPECT_EQ(image.pixel(1, 0), c.second);
        }
        if (c.size.height() > 1) {
            EXPECT_EQ(image.pixel(0, 1), c.secondLine);
        }
    }
}

TEST(ScanFrames, NoPageFromUnusableFrames)
{
    using F = ScanFrameFormat;
    EXPECT_TRUE(ImageFromScanFrames({}).isNull());
    // In turn: a depth of 4 bits, a colour line of 3 bytes where two pixels need 6, and a frame
    // with no data. Each gives a null image.
    EXPECT_TRUE(ImageFromScanFrames({frame(F::Gray, 4, 2, 1, 1, QByteArray("\x12", 1))}).isNull());
    EXPECT_TRUE(ImageFromScanFrames({frame(F::Rgb, 8, 2, 3, 1, QByteArray("\x01\x02\x03", 3))}).isNull());
    EXPECT_TRUE(ImageFromScanFrames({frame(F::Gray, 8, 2, 2, 1, QByteArray())}).isNull());
}

// SANE's test backend: its sources listed in order, a page scanned from each carrying the resolution
// it was scanned at (so that it prints at its size), an unknown source refused with SANE's reason.
TEST(SaneScanner, ListsAndScansTheTestBackend)
{
    // Must come before the port is used, because SANE picks its backends when it starts.
    UseSaneTestBackend();
    SaneScannerPort sane;
    const QList<ScanSource> sources = sane.sources();
    ASSERT_EQ(sources.size(), 2);
    EXPECT_EQ(sources[0].name, QStringLiteral("test:0"));
    EXPECT_EQ(sources[1].name, QStringLiteral("test:1"));
    EXPECT_TRUE(sources[0].label.endsWith(QStringLiteral("(test:0)")));
    for (const ScanSource& source : sources) {
        // A source is addressed by its name; the label is only what is shown, with the name at its
        // end in brackets.
        const ScanResult scanned = sane.acquire(source.name);
        ASSERT_TRUE(scanned.ok()) << scanned.error.toStdString();
        EXPECT_EQ(scanned.image.size(), QSize(TestScanWidth, TestScanHeight));
        EXPECT_FALSE(scanned.image.isGrayscale());
        EXPECT_EQ(scanned.image.dotsPerMeterX(), TestScanDotsPerMetre);
        EXPECT_EQ(scanned.image.dotsPerMeterY(), TestScanDotsPerMetre);
    }
    // A source that is not in the list: the result carries an error text instead of an image.
    const ScanResult missing = sane.acquire(QStringLiteral("test:7"));
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.error.isEmpty());
}

// Ended, SANE starts again at the next use and finds the same sources.
TEST(SaneScanner, StartsAgainAfterItsSessionEnded)
{
    UseSaneTestBackend();
    SaneScannerPort sane;
    ASSERT_EQ(sane.sources().size(), 2);
    sane.endSession();
    sane.endSession();  // ending twice is harmless
    // Listing again without any explicit restart shows that the port starts SANE by itself.
    ASSERT_EQ(sane.sources().size(), 2);
    EXPECT_TRUE(sane.acquire(QStringLiteral("test:1")).ok());
    sane.endSession();
}

// The session ends when the last window using the scanners goes, not before.
TEST(ScannerUse, TheLastUseEndsTheSession)
{
    // Counts the ends and does nothing else, so the test depends on no scanner or backend.
    struct CountingPort : ScannerPort {
        int ended = 0;
        QList<ScanSource> sources() override { return {}; }
        ScanResult acquire(const QString&) override { return {}; }
        void endSession() override { ++ended; }
    } port;
    SetScannerPort(&port);
    // The count is shared by the whole program; a use left over from elsewhere would keep the
    // session open and spoil the numbers below.
    ASSERT_EQ(ScannerUse::held(), 0);
    {
        ScannerUse first;
        {
            ScannerUse second;
        }
        // The inner use is gone but the outer one remains, so nothing has ended yet.
        EXPECT_EQ(port.ended, 0);
    }
    EXPECT_EQ(port.ended, 1);
    {
        // After dropping to zero the count starts afresh, so a later use ends the session once
        // more.
        ScannerUse again;
    }
    EXPECT_EQ(port.ended, 2);
    // The port is a local variable, so the shared pointer to it must be cleared before it goes out
    // of scope.
    SetScannerPort(nullptr);
}

} // namespace
