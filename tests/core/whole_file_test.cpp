// Files replaced as one piece: the old content stays until the new one is wholly on disk.
#include "core/files/OwnFiles.h"
#include "support/NoRoomForFiles.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

TEST(OwnFilesWhole, ReplacesTheFileOrLeavesTheOldOneOnAFullDisk)
{
    TempDataDir dir;
    const QString path = dir.path() + "document";
    ASSERT_TRUE(own_files::replaceWhole(path, QByteArray(40000, 'a')));
    ASSERT_TRUE(own_files::replaceWhole(path, "short"));
    EXPECT_EQ(content(path), "short");
    {
        NoRoomForFiles full;
        EXPECT_FALSE(own_files::replaceWhole(path, QByteArray(40000, 'b')));
        EXPECT_FALSE(own_files::replaceWhole(dir.path() + "new", "text"));
    }
    EXPECT_EQ(content(path), "short");
    EXPECT_FALSE(QFile::exists(dir.path() + "new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"document"});  // no leftover beside it
    EXPECT_FALSE(own_files::replaceWhole(dir.path() + "missing-folder/file", "text"));
}
