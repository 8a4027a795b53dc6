// The data directory held for the run: a folder swapped at its name, or on the way to it, while the
// program works leads no file of the archives elsewhere.
#include "core/RunValues.h"
#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "core/isam/RecordCodec.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>

namespace {

struct Note : RecordOf<Note> {
    static constexpr const char* Spec = "x8$";
    QString Text;
    static constexpr auto members() { return std::tuple{&Note::Text}; }
};

// Holds the data directory as the start does, and lets it go at the end.
struct HeldData {
    explicit HeldData(const QString& path)
    {
        own_files::holdDataFolder(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), path);
    }
    ~HeldData() { own_files::holdDataFolder(-1, QString()); }
};

std::int16_t putNote(ArchiveHandle handle, const QString& key)
{
    Note note;
    note.Text = QStringLiteral("nota ") + key;
    return VmxPut(handle, key, note, WriteMode::Write);
}

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Each row swaps what stands at the data directory's name, or at a folder above it, for another
// folder or a link to one, at the first open of the run or while an archive is open (its journal,
// made at the next write, included): every archive is made, written and read in the folder held,
// and nothing is made where the swap leads.
TEST(HeldDataFolder, AFolderSwappedOnTheWayLeadsNoArchiveFileElsewhere)
{
    const struct {
        const char* what;
        bool above;  // the folder above the data directory is swapped, not the data directory itself
        bool link;   // a link is put at the name, not a folder
        bool whileOpen;
    } cases[] = {
        {"the data directory for a folder, at the first open", false, false, false},
        {"the data directory for a link, at the first open", false, true, false},
        {"the folder above for a link, at the first open", true, true, false},
        {"the data directory for a folder, with an archive open", false, false, true},
        {"the folder above for a link, with an archive open", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDataDir dir;
        QTemporaryDir elsewhere(TestFolderTemplate());
        const QString data = QDir::cleanPath(dir.path());
        const QString swapped = c.above ? QFileInfo(data).path() : data;
        const QString target = elsewhere.path() + (c.above ? "/sopra" : "/dati");
        // Where the swap leads a write by the name, a folder stands at the journal's name: a journal
        // made there fails the write.
        const QString led = c.above ? target + "/Zelpa6-Vestoria" : target;
        ASSERT_TRUE(QDir().mkpath(led + "/pp" + archive_files::DataExt + "-journal"));
        const QStringList ledBefore = namesIn(led);
        const HeldData held(dir.path());
        const auto swap = [&] {
            ASSERT_TRUE(QDir().rename(swapped, swapped + "-spostata"));
            if (c.link)
                ASSERT_TRUE(QFile::link(target, swapped));
            else
                ASSERT_TRUE(QDir().rename(target, swapped));
        };
        ArchiveHandle handle = 0;
        if (!c.whileOpen)
            swap();
        ASSERT_EQ(VmxCreate(dir.archive("pp"), 8, 0, 0, 0, QString::fromLatin1(Note::Spec)), 0);
        ASSERT_EQ(VmxOpen(dir.archive("pp"), 0, 3, handle), 0);
        ASSERT_EQ(putNote(handle, "uno"), 0);
        if (c.whileOpen)
            swap();
        EXPECT_EQ(putNote(handle, "due"), 0);
        EXPECT_EQ(VmxCreate(dir.archive("qq"), 8, 0, 0, 0, QString::fromLatin1(Note::Spec)), 0);
        VmxClose(handle);
        ArchiveHandle again = 0;
        ASSERT_EQ(VmxOpen(dir.archive("pp"), 0, 3, again), 0);
        Note read;
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(again, 0, ReadMode::Equal, QStringLiteral("due"), indexKey, primaryKey, read), 0);
        EXPECT_EQ(read.Text, QStringLiteral("nota due"));
        VmxClose(again);
        const QString moved = c.above ? swapped + "-spostata/Zelpa6-Vestoria" : swapped + "-spostata";
        EXPECT_TRUE(archive_files::exists(moved + "/pp"));
        EXPECT_TRUE(archive_files::exists(moved + "/qq"));
        const QString ledNow = c.link ? led : (c.above ? swapped + "/Zelpa6-Vestoria" : swapped);
        EXPECT_EQ(namesIn(ledNow), ledBefore) << "nothing made where the swap leads";
    }
}
