/*
 * Checks how the image files of a document's pages are named, how saved pages are found again, and
 * how a journal line yields the side, register and number of a document. The name tests compare
 * whole paths and touch no disk. The page search runs on empty files in a temporary folder, which
 * the test adds to step by step, so its expectations depend on that order.
 */
#include "office/images/DocumentImageFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Year and "AB" stay fixed; they run together at the front of every expected name, as in
// "2011AB-A-1-00025-0.jpg".
DocumentImageKey key(const QString& folder, DocumentSide side, int registerNumber, qint64 number)
{
    return {folder, QStringLiteral("2011"), QStringLiteral("AB"), side, registerNumber, number};
}

TEST(DocumentImageFiles, Names)
{
    const QString f = QStringLiteral("/immagini");
    struct Case {
        DocumentImageKey key;
        int page, total, format;
        const char* name;
    };
    // The number is padded to five digits, but a longer one such as 1234567 stays whole. The last
    // part is 0 for a single page, otherwise the page number: page 2 of 3 ends in "-2". A folder
    // that already ends in a slash gets no second one.
    const Case cases[] = {
        {key(f, DocumentSide::Purchase, 1, 25), 1, 1, 1, "/immagini/2011AB-A-1-00025-0.jpg"},
        {key(f, DocumentSide::Sales, 1, 25), 2, 3, 3, "/immagini/2011AB-V-1-00025-2.tif"},
        {key(f + u'/', DocumentSide::Sales, 10, 1234567), 1, 2, 2, "/immagini/2011AB-V-10-1234567-1.bmp"},
        // A format outside 1 to 3 saves JPEG.
        {key(f, DocumentSide::Purchase, 9, 7), 1, 1, 0, "/immagini/2011AB-A-9-00007-0.jpg"},
        {key(f, DocumentSide::Purchase, 9, 7), 1, 1, 4, "/immagini/2011AB-A-9-00007-0.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocumentImageFile(c.key, c.page, c.total, c.format), QLatin1String(c.name));
    // Register 11 with number 25 and register 1 with number 100025 used to share their files.
    EXPECT_NE(DocumentImageFile(key(f, DocumentSide::Purchase, 11, 25), 1, 1, 1),
              DocumentImageFile(key(f, DocumentSide::Purchase, 1, 100025), 1, 1, 1));
    EXPECT_EQ(ImageWriterFormat(3), QByteArray("tif"));
    EXPECT_EQ(ImageWriterFormat(7), QByteArray("jpg"));
}

// The viewer's page count: the one-page file wins over page 1; pages count while they follow each
// other; nothing found gives none.
TEST(DocumentImageFiles, PagesFound)
{
    QTemporaryDir dir;
    // Opening for writing is enough to create the file, so the search has to succeed on names
    // alone, with no image inside.
    const auto touch = [&](const QString& name) {
        QFile file(dir.path() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    const DocumentImageKey doc = key(dir.path(), DocumentSide::Purchase, 1, 25);
    EXPECT_FALSE(FindDocumentImagePages(doc, 1));
    // Page 3 is left out, so the count stops at 2 although page 4 exists.
    for (const char* name : {"2011AB-A-1-00025-1.jpg", "2011AB-A-1-00025-2.jpg", "2011AB-A-1-00025-4.jpg"})
        touch(QLatin1String(name));
    auto pages = FindDocumentImagePages(doc, 1);
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->count, 2);
    EXPECT_TRUE(pages->firstFile.endsWith(QStringLiteral("2011AB-A-1-00025-1.jpg")));
    // Format 2 looks for .bmp names, so the .jpg pages don't count.
    EXPECT_FALSE(FindDocumentImagePages(doc, 2));
    touch(QStringLiteral("2011AB-A-1-00025-0.jpg"));
    pages = FindDocumentImagePages(doc, 1);
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->count, 1);
    EXPECT_TRUE(pages->firstFile.endsWith(QStringLiteral("2011AB-A-1-00025-0.jpg")));
    const DocumentImageKey many = key(dir.path(), DocumentSide::Sales, 2, 8);
    // A hundred pages exist, yet the count ends at 99.
    for (int page = 1; page <= 100; ++page)
        touch(QFileInfo(DocumentImagePageFile(many, page, 1)).fileName());
    EXPECT_EQ(FindDocumentImagePages(many, 1)->count, 99);
}

TEST(DocumentImageFiles, HandOverFromJournalLines)
{
    struct Case {
        const char* kind;
        const char* number;
        const char* protocol;
        const char* vatRegister;
        std::optional<DocumentHandOver> expected;
    };
    // Purchase kinds take their number from the protocol, sales kinds from the document number:
    // "cv" with 000007 and 00099 gives 7. If the field for that side is empty, the other one is
    // not used instead.
    const Case cases[] = {
        {"fa", "000123", "00025", "1", DocumentHandOver{DocumentSide::Purchase, 1, 25}},
        {"ca", "", "00031", "2", DocumentHandOver{DocumentSide::Purchase, 2, 31}},
        {"fv", "000123", "", "3", DocumentHandOver{DocumentSide::Sales, 3, 123}},
        {"cv", "000007", "00099", "1", DocumentHandOver{DocumentSide::Sales, 1, 7}},
        {"fv", "", "", "1", std::nullopt},
        {"mg", "000123", "00025", "1", std::nullopt},
        {"fa", "000123", "", "1", std::nullopt},
    };
    for (const Case& c : cases) {
        JournalLineRecord line;
        line.EntryKind = QLatin1String(c.kind);
        line.DocumentNumber = QLatin1String(c.number);
        line.VatProtocol = QLatin1String(c.protocol);
        line.VatRegister = QLatin1String(c.vatRegister);
        EXPECT_EQ(HandOverFromJournalLine(line), c.expected) << c.kind << " " << c.number;
    }
}

} // namespace
