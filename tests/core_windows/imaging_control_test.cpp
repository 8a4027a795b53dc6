#include "core/windows/controls/ImagingControl.h"
#include "support/WidgetTestApp.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The zoom takes what it can show and refuses the rest, keeping the zoom it had.
TEST(ImagingControl, ZoomRefusesWhatItCannotShow)
{
    WidgetTestApp app;
    ImagingControl control;
    EXPECT_EQ(control.displayZoom(), 100);
    const struct {
        double zoom;
        bool taken;
        double after;
    } cases[] = {{110, true, 110}, {1, true, 1}, {0, false, 1}, {-10, false, 1}, {6400, true, 6400}, {6410, false, 6400}};
    for (const auto& c : cases) {
        EXPECT_EQ(control.setDisplayZoom(c.zoom), c.taken) << c.zoom;
        EXPECT_EQ(control.displayZoom(), c.after) << c.zoom;
    }
}

// A turn changes the image held; a file that is no image leaves the held one; discarding empties
// the control.
TEST(ImagingControl, HoldsTurnsLoadsAndDiscards)
{
    WidgetTestApp app;
    ImagingControl control;
    EXPECT_FALSE(control.hasImage());
    control.rotateQuarterTurn();
    EXPECT_FALSE(control.hasImage());

    QImage page(30, 20, QImage::Format_RGB32);
    page.fill(Qt::red);
    control.setImage(page);
    control.rotateQuarterTurn();
    EXPECT_EQ(control.image().size(), QSize(20, 30));

    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("page.png"));
    ASSERT_TRUE(page.save(saved));
    const QString notAnImage = dir.filePath(QStringLiteral("note.txt"));
    QFile(notAnImage).open(QIODevice::WriteOnly);
    EXPECT_FALSE(control.loadImageFile(notAnImage));
    EXPECT_FALSE(control.loadImageFile(dir.filePath(QStringLiteral("missing.png"))));
    EXPECT_EQ(control.image().size(), QSize(20, 30));
    EXPECT_TRUE(control.loadImageFile(saved));
    EXPECT_EQ(control.image().size(), QSize(30, 20));

    control.discardImage();
    EXPECT_FALSE(control.hasImage());
}

} // namespace
