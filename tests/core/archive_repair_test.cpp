// The index rebuild as a repair: damage to an index, to the records or to the files of an archive,
// and what the rebuild gives back of the records.
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "support/RecordsFilePages.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>

namespace {

constexpr const char* Spec = "x8$,$,#";
constexpr int Records = 400;

QString keyOf(int i)
{
    return QStringLiteral("%1").arg(i, 8, 10, QChar(u'0'));
}

class ArchiveRepair : public ::testing::Test {
protected:
    void SetUp() override
    {
        name = dir.archive(QStringLiteral("mc"));
        dataPath = archive_files::filePath(name, archive_files::DataExt);
        ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, QString::fromLatin1(Spec)), 0);
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(name, 0, 3, h), 0);
        DynamicRecord r(*FieldSpec::parse(QString::fromLatin1(Spec)));
        for (int i = 0; i < Records; ++i) {
            r.text(1) = QStringLiteral("D%1").arg(i % 7);
            r.text(2) = QStringLiteral("Società di Forlì, riga %1 ").arg(i).repeated(2);
            ASSERT_EQ(VmxPut(h, keyOf(i), r, WriteMode::Insert), 0);
        }
        VmxClose(h);
    }

    std::pair<int, int> pageOf(const char* object) { return RecordsFilePageOf(dataPath, object); }

    QByteArray readAt(qint64 at, int size)
    {
        QFile file(dataPath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        file.seek(at);
        return file.read(size);
    }

    void overwrite(qint64 at, const QByteArray& bytes) { ASSERT_TRUE(OverwriteRecordsFile(dataPath, at, bytes)); }

    // Spoils the type byte of the b-tree page `object` starts at.
    void spoilRoot(const char* object)
    {
        const auto [pageSize, root] = pageOf(object);
        ASSERT_GT(root, 1) << object;
        overwrite(qint64(root - 1) * pageSize, QByteArray(1, char(0x55)));
    }

    // Spoils the first leaf under the records table's root, leaving the rest of the table whole.
    void spoilFirstRecordsLeaf()
    {
        const auto [pageSize, root] = pageOf("records");
        const qint64 rootAt = qint64(root - 1) * pageSize;
        const QByteArray header = readAt(rootAt, 14);
        ASSERT_EQ(quint8(header[0]), 0x05);  // an interior page: the table spans several leaves
        const int firstCell = (quint8(header[12]) << 8) | quint8(header[13]);
        const QByteArray child = readAt(rootAt + firstCell, 4);
        const quint32 leaf = (quint32(quint8(child[0])) << 24) | (quint32(quint8(child[1])) << 16) | (quint32(quint8(child[2])) << 8) | quint8(child[3]);
        ASSERT_GT(leaf, 1u);
        overwrite(qint64(leaf - 1) * pageSize, QByteArray(1, char(0x55)));
    }

    std::int16_t rebuild(QString& text)
    {
        int a = 0, b = 0;
        return VTRebuild(dataPath, text, 0, a, b);
    }

    // Every record in the order of `index`: primary key to the record's members.
    std::map<QString, QString> contents(int index, int& entries)
    {
        std::map<QString, QString> out;
        entries = 0;
        ArchiveHandle h = 0;
        EXPECT_EQ(VmxOpen(name, 0, 3, h), 0);
        DynamicRecord r(*FieldSpec::parse(QString::fromLatin1(Spec)));
        QString indexKey, primaryKey;
        VmxBOF(h, index);
        std::int16_t status;
        while ((status = VmxGet(h, index, ReadMode::Next, QString(), indexKey, primaryKey, r)) == 0) {
            out[primaryKey] = r.text(1) + u'|' + r.text(2);
            ++entries;
        }
        EXPECT_EQ(status, ArchiveStatus::NotFound);
        VmxClose(h);
        return out;
    }

    QString integrity()
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(dataPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
        QString result;
        if (sqlite3_step(s) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        sqlite3_close(db);
        return result;
    }

    QStringList keptDamaged() const
    {
        return QDir(dir.path()).entryList({QStringLiteral("*.danneggiato*")}, QDir::Files);
    }

    TempDataDir dir;
    QString name;
    QString dataPath;
};

// Damage that leaves every record readable: all come back, indexes whole, nothing left beside.
TEST_F(ArchiveRepair, IndexDamageGivesBackEveryRecord)
{
    int entries = 0;
    const auto before = contents(0, entries);
    ASSERT_EQ(entries, Records);
    const std::vector<std::pair<const char*, std::function<void()>>> damage{
        {"primary-key index page", [&] { spoilRoot("sqlite_autoindex_records_1"); }},
        {"secondary index page", [&] { spoilRoot("ix1"); }},
        {"lost definition file", [&] { ASSERT_TRUE(QFile::remove(archive_files::filePath(name, archive_files::DefinitionExt))); }},
        {"sound archive", [] {}},
    };
    for (const auto& [what, spoil] : damage) {
        spoil();
        QString text;
        EXPECT_EQ(rebuild(text), 0) << what;
        EXPECT_EQ(text, QStringLiteral("-EOF-,")) << what;
        EXPECT_EQ(integrity(), QStringLiteral("ok")) << what;
        EXPECT_TRUE(keptDamaged().isEmpty()) << what;
        EXPECT_TRUE(QFileInfo::exists(archive_files::filePath(name, archive_files::DefinitionExt))) << what;
        for (int index : {0, 1}) {
            EXPECT_EQ(contents(index, entries), before) << what << " index " << index;
            EXPECT_EQ(entries, Records) << what << " index " << index;
        }
    }
}

// Damage to the records themselves: what can be read is kept, the loss is named, the damaged file
// stays beside the archive under the name the text gives, and a second rebuild is clean.
TEST_F(ArchiveRepair, RecordsDamageKeepsWhatIsReadableAndTheDamagedFile)
{
    int entries = 0;
    const auto before = contents(0, entries);
    const std::vector<std::pair<const char*, std::function<void()>>> damage{
        {"records page", [&] { spoilFirstRecordsLeaf(); }},
        {"truncated file", [&] { ASSERT_TRUE(QFile::resize(dataPath, QFileInfo(dataPath).size() / 2)); }},
    };
    for (const auto& [what, spoil] : damage) {
        SetUp();
        for (const QString& old : keptDamaged())
            QFile::remove(dir.path() + old);
        spoil();
        QString text;
        EXPECT_EQ(rebuild(text), ArchiveStatus::IoError) << what;
        EXPECT_TRUE(text.contains(QStringLiteral("record persi"))) << what << ": " << text.toStdString();
        const QStringList kept = keptDamaged();
        ASSERT_EQ(kept.size(), 1) << what;
        EXPECT_TRUE(text.endsWith(QDir::toNativeSeparators(dir.path() + kept.first()))) << text.toStdString();
        EXPECT_EQ(integrity(), QStringLiteral("ok")) << what;

        const auto after = contents(0, entries);
        EXPECT_GT(entries, 0) << what;
        EXPECT_LT(entries, Records) << what;
        for (const auto& [key, value] : after)
            EXPECT_EQ(before.at(key), value) << what << " " << key.toStdString();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Record recuperati: %1;").arg(entries))) << text.toStdString();
        int byName = 0;
        contents(1, byName);
        EXPECT_EQ(byName, entries) << what;

        QString again;
        EXPECT_EQ(rebuild(again), 0) << what;
        EXPECT_EQ(again, QStringLiteral("-EOF-,")) << what;
        EXPECT_EQ(keptDamaged().size(), 1) << what;
    }
}

// The page of records lost is known from the key index: the text gives the exact count.
TEST_F(ArchiveRepair, LossPastADamagedRecordsPageIsCountedThroughTheKeyIndex)
{
    spoilFirstRecordsLeaf();
    QString text;
    EXPECT_EQ(rebuild(text), ArchiveStatus::IoError);
    int entries = 0;
    contents(0, entries);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Record recuperati: %1; record persi: %2.").arg(entries).arg(Records - entries)))
        << text.toStdString();
}

// The map rebuild writes a lost definition file again from the records file and touches nothing else.
TEST_F(ArchiveRepair, MapRebuildWritesALostDefinitionFileAgain)
{
    int entries = 0;
    const auto before = contents(0, entries);
    const QString definition = archive_files::filePath(name, archive_files::DefinitionExt);
    ASSERT_TRUE(QFile::remove(definition));
    int a = 0;
    EXPECT_EQ(VTMakeMap(dataPath, 0, a), 0);
    const auto written = archive_files::readDefinition(name);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->keyLength, 8);
    EXPECT_EQ(written->fieldSpec, QString::fromLatin1(Spec));
    EXPECT_EQ(contents(1, entries), before);
    EXPECT_EQ(entries, Records);
}

TEST_F(ArchiveRepair, MissingArchiveGives13)
{
    QString text;
    int a = 0, b = 0;
    EXPECT_EQ(VTRebuild(dir.path() + QStringLiteral("none.isd"), text, 0, a, b), ArchiveStatus::Missing);
    EXPECT_EQ(VTMakeMap(dir.path() + QStringLiteral("none.isd"), 0, a), ArchiveStatus::Missing);
}

} // namespace
