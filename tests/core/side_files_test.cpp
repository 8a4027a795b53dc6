// Another account's link or file at a side file SQLite keeps beside an archive (its journal, its
// write-ahead log and shared memory, a unit's super-journal), planted there or swapped in the
// moment SQLite makes it, while the user posts: the posting is written, or it is told naming the
// file and what stands there. Never silent.
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "core/isam/StatusReport.h"
#include "support/ChosenCompany.h"
#include "support/OfficeAccounts.h"
#include "support/SamplePosting.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"
#include "support/FaultyDisk.h"
#include "support/WorkerCompany.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Plant { LinkToNowhere, LinkToUsersFile, FileOpenToAll, FileClosed };

const char* plantName(Plant plant)
{
    switch (plant) {
    case Plant::LinkToNowhere: return "a link to nowhere";
    case Plant::LinkToUsersFile: return "a link to the user's file";
    case Plant::FileOpenToAll: return "a file open to all";
    case Plant::FileClosed: return "a file closed to others";
    }
    return "";
}

bool writeSideFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

class SideFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CanBecomeAccounts())
            GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
        ASSERT_TRUE(OfficePostingBooks(homes.path()));
        CompanyCode = QStringLiteral("AB");
        CurrentYear = QStringLiteral("2011");
        usersFile = QDir(homes.path()).filePath(QStringLiteral("privato.txt"));
        ASSERT_TRUE(writeSideFile(usersFile, "dell'utente\n"));
    }
    void TearDown() override
    {
        CompanyCode.clear();
        CurrentYear.clear();
    }

    // Puts `plant` at `path` as the second account would have made it.
    bool plant(Plant what, const QString& path) const
    {
        const QByteArray name = QFile::encodeName(path);
        bool made = false;
        switch (what) {
        case Plant::LinkToNowhere: made = ::symlink("/nessun-posto", name.constData()) == 0; break;
        case Plant::LinkToUsersFile: made = ::symlink(QFile::encodeName(usersFile).constData(), name.constData()) == 0; break;
        case Plant::FileOpenToAll: made = writeSideFile(path, "altrui\n") && ::chmod(name.constData(), 0666) == 0; break;
        case Plant::FileClosed: made = writeSideFile(path, "altrui\n") && ::chmod(name.constData(), 0644) == 0; break;
        }
        return made && GiveTo(path, SecondAccount);
    }

    // The journal lines counted so far ("mc").
    static int linesPosted() { return ChosenCompany::counterValue(QStringLiteral("mc")); }

    // The records files the sample entry writes.
    static QStringList postedRecords()
    {
        QStringList files;
        for (const ArchiveDefinition& archive : Posted)
            files << archive_files::filePath(ArchiveFullName(archive), archive_files::DataExt);
        return files;
    }

    // The first account's copy, the data directory held, posts the sample entry; `whileOpen`
    // runs as the administrator once the archives are open, `atStep` (when given) at the posting's
    // write, sync or removal `step`. What the posting did, what it showed, and whether it came to
    // `step`; every side file left is removed afterwards.
    struct Outcome {
        bool posted = false;
        int lines = 0;
        QStringList shown;
        bool reached = false;
    };
    Outcome post(const std::function<bool()>& whileOpen, int step = 0, const std::function<void()>& atStep = {})
    {
        Outcome outcome;
        FaultyDisk disk;
        ScriptedMessagePresenter messages;
        auto first = std::make_unique<ActingAs>(FirstAccount);
        EXPECT_TRUE(first->isActing());
        own_files::holdDataFolder(::open(QFile::encodeName(DataPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), DataPath);
        EXPECT_TRUE(OpenArchivesInSlots(Posted));
        const int before = linesPosted();
        first.reset();
        EXPECT_TRUE(whileOpen());
        first = std::make_unique<ActingAs>(FirstAccount);
        if (atStep)
            disk.actAt(step, [&] {
                first.reset();
                atStep();
                first = std::make_unique<ActingAs>(FirstAccount);
            });
        outcome.posted = PostSampleEntry(FourLineEntry()) != 0;
        outcome.reached = disk.acted();
        outcome.shown = messages.texts();
        first.reset();
        for (const QString& name : QDir(DataPath).entryList({"*-journal*", "*-wal*", "*-shm*", "*-mj*"}, QDir::AllEntries | QDir::System | QDir::Hidden))
            EXPECT_TRUE(QFile::remove(DataPath + name)) << qPrintable(name);
        first = std::make_unique<ActingAs>(FirstAccount);
        outcome.lines = linesPosted() - before;
        for (const ArchiveDefinition& archive : Posted)
            VmxClose(CatalogueEntry(archive).handle);
        own_files::holdDataFolder(-1, QString());
        return outcome;
    }

    // A posting is written whole, saying nothing, or not at all, in one box that names one of the
    // side files `planted` and says whose is what stands there.
    static void expectWrittenOrTold(const Outcome& outcome, const QStringList& planted, const std::string& what)
    {
        if (outcome.posted) {
            EXPECT_EQ(outcome.lines, 4) << what;
            EXPECT_EQ(outcome.shown, QStringList()) << what;
            return;
        }
        EXPECT_EQ(outcome.lines, 0) << what;
        ASSERT_EQ(outcome.shown.size(), 1) << what << ": " << qPrintable(outcome.shown.join(" | "));
        const QString& box = outcome.shown.first();
        const bool named = std::any_of(planted.begin(), planted.end(), [&](const QString& file) { return box.contains(QDir::toNativeSeparators(file) + u'"'); });
        EXPECT_TRUE(named) << what << ": " << qPrintable(box);
        EXPECT_TRUE(box.contains(QStringLiteral("di un altro utente"))) << what << ": " << qPrintable(box);
        EXPECT_TRUE(box.startsWith(QStringLiteral("I dati non sono stati salvati: "))) << what << ": " << qPrintable(box);
    }

    static constexpr std::initializer_list<ArchiveDefinition> Posted = {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive,
                                                                         ArchiveDefs::JournalArchive, ArchiveDefs::EntryRowArchive};

    TempDataDir dir;
    QTemporaryDir homes{TestFolderTemplate()};
    QString usersFile;
};

} // namespace

// Each row puts another account's link or file at a side file of each archive the posting writes,
// once the archives are open.
TEST_F(SideFiles, PlantedWhileOpenThePostingIsWrittenOrTold)
{
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        for (Plant what : {Plant::LinkToNowhere, Plant::LinkToUsersFile, Plant::FileOpenToAll, Plant::FileClosed}) {
            QStringList planted;
            for (const QString& records : postedRecords())
                planted << records + QLatin1String(side);
            const Outcome outcome = post([&] {
                return std::all_of(planted.begin(), planted.end(), [&](const QString& at) { return plant(what, at); });
            });
            expectWrittenOrTold(outcome, planted, std::string(side) + ", " + plantName(what));
        }
    }
}

// At each write, sync or removal of the posting in turn, until the posting makes no more, another
// account swaps each side file standing there aside and puts its link or file at the name, or
// puts one there where none stands yet.
TEST_F(SideFiles, SwappedAtThePostingsWritesThePostingIsWrittenOrTold)
{
    for (Plant what : {Plant::LinkToUsersFile, Plant::FileClosed}) {
        for (const char* side : {"-journal", "-wal"}) {
            QStringList planted;
            for (const QString& records : postedRecords())
                planted << records + QLatin1String(side);
            bool reached = true;
            for (int step = 1; reached; ++step) {
                const Outcome outcome = post([] { return true; }, step, [&] {
                    for (const QString& at : planted) {
                        const QByteArray name = QFile::encodeName(at);
                        if (own_files::present(at))
                            ASSERT_EQ(::rename(name.constData(), (name + "-preso").constData()), 0);
                        ASSERT_TRUE(plant(what, at));
                    }
                });
                reached = outcome.reached;
                expectWrittenOrTold(outcome, planted, std::string(side) + ", " + plantName(what) + ", step " + std::to_string(step));
                ASSERT_LT(step, 1000) << "the posting makes no end of writes";
            }
        }
    }
}
