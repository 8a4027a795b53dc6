/*
 * Checks saving a page image to disk and the check of the fields that identify its document. Both
 * functions answer with a text: empty means success, anything else is the message for the user.
 * The save tests write real files to a temporary folder and read them back.
 */
#include "office/images/DocumentImageSave.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage page()
{
    // Width and height differ, so an image read back with its sides swapped would not pass.
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 30));
    return image;
}

// Each format setting writes a file of its type that reads back at the page's size; a setting
// outside 1 to 3 writes JPEG.
TEST(DocumentImageSave, WritesTheFormatOfTheSetting)
{
    QTemporaryDir dir;
    const struct {
        int setting;
        const char* type;
    } cases[] = {{1, "jpeg"}, {2, "bmp"}, {3, "tiff"}, {0, "jpeg"}, {7, "jpeg"}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("page%1").arg(c.setting) + ImageExtension(c.setting));
        EXPECT_EQ(SaveDocumentImage(page(), path, c.setting), QString()) << c.setting;
        QImageReader reader(path);
        // Makes the reader judge by the bytes and ignore the extension; otherwise a JPEG saved
        // under a .tif name could go unnoticed.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.type)) << c.setting;
        EXPECT_EQ(reader.read().size(), QSize(60, 40)) << c.setting;
    }
}

// A file that cannot be written says why and leaves the page that was there before as it was.
TEST(DocumentImageSave, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    // The folder "missing" is never created, so the file can't be opened.
    EXPECT_NE(SaveDocumentImage(page(), dir.filePath(QStringLiteral("missing/page.jpg")), 1), QString());
    const QString path = dir.filePath(QStringLiteral("page.jpg"));
    ASSERT_EQ(SaveDocumentImage(page(), path, 1), QString());
    // A null image has nothing to write, so this save fails with a good file already at the path.
    EXPECT_NE(SaveDocumentImage(QImage(), path, 1), QString());
    EXPECT_EQ(QImage(path).size(), QSize(60, 40));
}

// Each row fills in one more field than the row before, so the first one still missing decides the
// message. For the number the wording follows the side: invoice for sales, protocol for purchases.
TEST(DocumentImageSave, FieldFaultsInOrder)
{
    const auto P = DocumentSide::Purchase;
    const auto S = DocumentSide::Sales;
    const struct {
        const char* folder;
        int registerNumber;
        DocumentSide side;
        double number;
        const char* fault;
    } cases[] = {
        {"", 0, S, 0, "Non è stato indicato il percorso"},
        {"/img", 0, S, 0, "Non è stato inserito il numero del registro"},
        {"/img", 1, S, 0, "Non è stato inserito il numero della fattura"},
        {"/img", 1, P, 0, "Non è stato inserito il numero del protocollo"},
        {"/img", 1, P, 25, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentFieldsFault(QString::fromUtf8(c.folder), c.registerNumber, c.side, c.number), QString::fromUtf8(c.fault));
}

} // namespace
