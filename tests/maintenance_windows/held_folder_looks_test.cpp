// Once the start holds the data directory, every look at its files (existence, access, size, free
// space, listing, removal, identity) and every open is made from the folder held, never by the
// path: a folder swapped at its name meanwhile then leads no look elsewhere.
#include "SharedDataDirectory.h"

#include "core/files/OwnFiles.h"
#include "support/ChosenCompany.h"
#include "support/PathCallWatch.h"
#include "support/SamplePosting.h"

#include <cstdlib>

namespace {

// The data directory held for the path DataPath names now.
bool dataFolderHeld()
{
    return !DataPath.isEmpty() && own_files::isBelowHeldDataFolder(QFile::encodeName(DataPath + QStringLiteral("x")).constData());
}

// The data directory as named and by its real path.
std::vector<std::string> namesOf(const QString& folder)
{
    std::vector<std::string> names{QFile::encodeName(folder).toStdString()};
    if (char* real = ::realpath(QFile::encodeName(folder).constData(), nullptr)) {
        names.push_back(std::string(real) + '/');
        std::free(real);
    }
    return names;
}

// The sample entries' journal and typed rows, opened as an entry window opens them.
bool openPostingArchives()
{
    for (auto [archive, handle] : {std::pair{&ArchiveDefs::JournalArchive, &JournalArchive.Handle},
                                   std::pair{&ArchiveDefs::EntryRowArchive, &EntryRowArchive.Handle}}) {
        if (*handle == 0 && VmxOpen(ArchiveFullName(*archive), 0, 3, *handle) != ArchiveStatus::Ok)
            return false;
    }
    return true;
}

class HeldFolderLooks : public SharedDataDirectory {};

} // namespace

// A start, postings, a backup, a restore and the start after it: no call reaches the data
// directory by its path while it is held.
TEST_F(HeldFolderLooks, NoCallReachesTheHeldDataFolderByItsPath)
{
    std::vector<std::string> watched = namesOf(dir.path());
    for (const std::string& name : namesOf(dir.configPath()))
        watched.push_back(name);
    const PathCallWatch watch(watched, dataFolderHeld);
    ASSERT_TRUE(run(Operation::FreshStart));
    ASSERT_TRUE(dataFolderHeld());
    ASSERT_TRUE(ChosenCompany::putPostingChart());
    ASSERT_TRUE(openPostingArchives());
    for (int entry = 0; entry < 3; ++entry)
        ASSERT_NE(PostSampleEntry(FourLineEntry()), 0);
    zip = holder.path() + QStringLiteral("/nuova.zip");
    const BackupChoice choice{QStringLiteral("AB"), Year, true, false};
    ASSERT_EQ(RunBackup(choice, zip, {}), backup_zip::Done);
    RecordBackupDone(choice, QStringLiteral("Azienda di prova"), QStringLiteral("08/03/2024"));
    ASSERT_TRUE(run(Operation::Restore));
    ASSERT_TRUE(run(Operation::Start));
    ASSERT_TRUE(openPostingArchives());
    ASSERT_NE(PostSampleEntry(FourLineEntry()), 0);
    std::string calls;
    for (const std::string& call : watch.calls())
        calls += call + '\n';
    EXPECT_EQ(calls, "");
    EXPECT_EQ(shown().join(u'\n'), QStringLiteral("Ripristino effettuato"));
}
