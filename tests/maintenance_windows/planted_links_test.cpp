// Links planted in the shared data directory by anyone who can write it: at every name the program
// makes, cleans up or writes there for itself, a link to a folder or a file outside leaves what is
// outside as it was, whatever the program then does.
#include "SharedDataDirectory.h"

#include "core/ProgramFiles.h"

namespace {

enum class Target { Folder, File, Nothing };

struct PlantedLink {
    const char* name;  // in the data directory
    Target target;
    Operation operation;
    bool refused = false;   // the operation stops with a message instead of being done
};

std::ostream& operator<<(std::ostream& out, const PlantedLink& row)
{
    const char* targets[] = {"a folder", "a file", "a name not taken"};
    return out << row.name << " -> " << targets[int(row.target)] << ", then " << operationName(row.operation);
}

class PlantedLinks : public SharedDataDirectory, public ::testing::WithParamInterface<PlantedLink> {
protected:
    void SetUp() override
    {
        SharedDataDirectory::SetUp();
        if (GetParam().operation != Operation::FreshStart)
            startWithABackup();
    }
};

TEST_P(PlantedLinks, NothingOutsideIsTouched)
{
    const PlantedLink& row = GetParam();
    // "%pid" stands for this copy's process number, which names its work files.
    const QString planted = (DataPath.isEmpty() ? dir.path() : DataPath)
        + QString::fromLatin1(row.name).replace(QStringLiteral("%pid"), QString::number(::getpid()));
    QFile::remove(planted);
    QDir(planted).removeRecursively();
    const QString target = outside
        + (row.target == Target::Folder ? QString() : row.target == Target::File ? QStringLiteral("/lettera.txt") : QStringLiteral("/nuovo"));
    ASSERT_TRUE(QFile::link(target, planted));
    messages.shown.clear();

    const bool done = run(row.operation);

    EXPECT_EQ(treeOf(outside), before);
    if (row.refused) {
        EXPECT_FALSE(done);
        EXPECT_FALSE(messages.shown.empty());
    } else {
        EXPECT_TRUE(done) << shown().join(u'|').toStdString();
    }
    EXPECT_EQ(brokenArchives(), QStringList());
}

const PlantedLink Rows[] = {
    {".ripristino-x", Target::Folder, Operation::Start},
    {".ripristino-x", Target::Folder, Operation::Restore},
    {".ripristino-y", Target::File, Operation::Start},
    {"nuova-azienda-AB-2099", Target::Folder, Operation::Start},
    {"nuovo-anno-AB-2099", Target::Folder, Operation::Start},
    {"nuova-azienda-AD-2024", Target::Folder, Operation::CompanyCreation},
    {"archivi.lck", Target::File, Operation::CompanyCreation},
    {"archivi.lck", Target::Nothing, Operation::CompanyCreation},
    {"nuovo-anno-AB-2025", Target::Folder, Operation::NewYear},
    {"installazione", Target::Folder, Operation::FreshStart},
    {"installazione-in-corso", Target::File, Operation::FreshStart},
    {"installazione-in-corso", Target::Nothing, Operation::FreshStart},
    {"programma.lck", Target::File, Operation::Start},
    {"programma.lck", Target::Nothing, Operation::Start},
    {"Temp", Target::Folder, Operation::Start},
    {"Immagini", Target::Folder, Operation::Start},
    {"ElencoClientiFornitori", Target::Folder, Operation::Start},
    {"Temp", Target::Folder, Operation::Backup},
    {"2024AB--.isx", Target::File, Operation::LogEntry},
    {"2024AB--.isx", Target::Nothing, Operation::LogEntry},
    {"2024AB--.isx", Target::File, Operation::Backup},
    {"2024ABBK.DAT", Target::File, Operation::Backup},
    {"2024ABBK.DAT", Target::Nothing, Operation::Backup},
    {"TMPDATAZ.ISM", Target::File, Operation::Restore},
    {"TMPDATAZ.ISM", Target::Nothing, Operation::Restore},
    {"TMPDATAZ.ISD", Target::File, Operation::Restore},
    {"TMPDATAZ.ISF", Target::Nothing, Operation::Restore},
    {"TMPDATAZ.ISD.new", Target::Nothing, Operation::Restore},
    {"TMPDATAZ.ISD", Target::File, Operation::Start},
    {"TEMPPC.ISM", Target::File, Operation::IndexRebuild},
    {"TEMPPC.ISD", Target::File, Operation::IndexRebuild},
    {"TEMPPC.ISF", Target::Nothing, Operation::IndexRebuild},
    {"TEMPPC.ISD-journal", Target::File, Operation::IndexRebuild},
    {"TEMPPC.ISD.%pid.part", Target::Nothing, Operation::IndexRebuild},
    {"TEMPPC.ISD", Target::File, Operation::Start},
    {"2024ABPC.ISD-journal", Target::File, Operation::IndexRebuild},
    {"2024ACPC.ISM", Target::File, Operation::YearDeletion},
    {"2024ACPC.ISD", Target::Nothing, Operation::YearDeletion},
    {"2024ADPC.ISD", Target::Nothing, Operation::CompanyCreation},
    {"2024ABPC.ISD", Target::File, Operation::IndexRebuild, true},
};

INSTANTIATE_TEST_SUITE_P(EveryNameOfTheProgram, PlantedLinks, ::testing::ValuesIn(Rows));

// Another user renames the program's working folder aside while the operation runs and puts a
// link to a folder of this user's at its name: the program goes on in its own folder, and what it
// cleans up at the end is its own.
TEST_F(SharedDataDirectory, AWorkingFolderSwappedForALinkMidwayLeadsNothingOutside)
{
    startWithABackup();
    const auto swapped = [&](const QString& folder, const QString& prefix) {
        const QStringList names = QDir(folder).entryList({prefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        if (names.size() != 1)
            return false;
        const QString aside = folder + QStringLiteral("/spostata-") + names.first();
        return QFile::rename(folder + u'/' + names.first(), aside) && QFile::link(outside, folder + u'/' + names.first());
    };

    // The backup's copies of the books: its scratch folder in "Temp".
    bool swappedScratch = false;
    const BackupChoice choice{QStringLiteral("AB"), Year, true, false};
    EXPECT_EQ(RunBackup(choice, holder.path() + QStringLiteral("/nuova.zip"),
                        [&](int percent) {
                            if (percent > 0 && !swappedScratch)
                                swappedScratch = swapped(DataPath + QStringLiteral("Temp"), QStringLiteral("backup-"));
                        }),
              backup_zip::Done);
    EXPECT_TRUE(swappedScratch);
    EXPECT_EQ(treeOf(outside), before);

    // The restore's staging folder, as the window restores.
    auto* window = new BACK2;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->findChild<EditField*>(QStringLiteral("text1"))->setText(zip);
    bool swappedStaging = false;
    QObject::connect(window->findChild<QProgressBar*>(QStringLiteral("ProgressBar1")), &QProgressBar::valueChanged, [&](int percent) {
        if (percent > 0 && !swappedStaging)
            swappedStaging = swapped(DataPath.chopped(1), QStringLiteral(".ripristino-"));
    });
    QTest::mouseClick(window->findChild<QAbstractButton*>(QStringLiteral("command2")), Qt::LeftButton);
    EXPECT_TRUE(swappedStaging);
    EXPECT_TRUE(shown().contains(QStringLiteral("Ripristino effettuato"))) << shown().join(u'|').toStdString();
    EXPECT_EQ(treeOf(outside), before);
    EXPECT_EQ(brokenArchives(), QStringList());
    // The next start removes the link left at the staging folder's name.
    restart();
    EXPECT_TRUE(QDir(DataPath).entryList({QStringLiteral(".ripristino-*")}, QDir::AllEntries | QDir::Hidden | QDir::System).isEmpty());
    EXPECT_EQ(treeOf(outside), before);
}

// A data directory reached through a link, as named in "rr", is followed: the journeys that write
// several archives at once run there as anywhere.
TEST_F(SharedDataDirectory, ADataDirectoryReachedThroughALinkWorksWhole)
{
    start();
    const QString link = holder.path() + QStringLiteral("/dati-condivisi");
    ASSERT_TRUE(QFile::link(DataPath.chopped(1), link));
    ASSERT_TRUE(ReplaceConfigFile(QStringLiteral("rr"), (link + QStringLiteral("/\r\n")).toUtf8()));
    restart();
    ASSERT_EQ(DataPath, link + u'/');
    zip = holder.path() + QStringLiteral("/copia.zip");
    ASSERT_EQ(WriteBackupZip(GatherBackupSet(DataPath, {QStringLiteral("AB"), Year, true, false}), zip, DataPath + QStringLiteral("Temp")),
              backup_zip::Done);
    for (const Operation operation : {Operation::CompanyCreation, Operation::NewYear, Operation::IndexRebuild, Operation::Backup,
                                      Operation::LogEntry, Operation::YearDeletion, Operation::Restore, Operation::Start})
        EXPECT_TRUE(run(operation)) << operationName(operation) << ": " << shown().join(u'|').toStdString();
    EXPECT_EQ(brokenArchives(), QStringList());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

} // namespace
