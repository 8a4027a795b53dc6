// Pipes planted in the shared data directory (and in the user's configuration folder) at the
// names the program opens for itself: nothing keeps the program waiting. A pipe at a name that is
// the leftover of the program's own work, or at a file it makes again when lost, is removed; one
// at a file it cannot do without is refused with a box that names it. Each run is a copy of the
// program with a deadline, killed when it outlives it, so that a hang fails the test instead of
// holding it up.
#include "SharedDataDirectory.h"

#include "shell/ExitProcedures.h"
#include "support/ProgramCopies.h"

#include <QProcess>

#include <cstdio>
#include <sys/stat.h>

namespace {

// Far beyond what a start takes on a slow machine: reached only by a copy kept waiting.
constexpr int PipeDeadlineSeconds = 60;

enum class PipeStep { Start, CompanyChoice, BackupReminder, LogEntry, CompanyCreation };

struct PlantedPipe {
    const char* name;
    bool inConfigFolder;
    PipeStep step;
    bool told;     // a box names the pipe at the file of the archive that cannot be opened; otherwise the step is done
    bool removed;  // the pipe is gone afterwards (the program's own file, made again, or a leftover)
};

std::ostream& operator<<(std::ostream& out, const PlantedPipe& row)
{
    const char* steps[] = {"a start", "the company's choice", "the backup reminder", "an event-log entry", "a company creation"};
    return out << "a pipe at " << row.name << ", then " << steps[int(row.step)];
}

class StartedInACopy : public SharedDataDirectory {
protected:
    // The program started once in a copy of its own (the data directory made), which ends as a
    // killed copy does: this process holds no file or lock of the data directory meanwhile.
    void SetUp() override
    {
        SharedDataDirectory::SetUp();
        ASSERT_EQ(CopyEndWithin(StartCopy([&] {
                                    DataPath.clear();
                                    main.reset(StartApplication(StartupOptions{Today}));
                                    return main && OpenChosenCompany(QStringLiteral("Azienda di prova"), Year);
                                }),
                                PipeDeadlineSeconds),
                  CopyEnd::Well);
        DataPath = dir.path();
    }

    // The row's step, in this copy: true when it went as the row says.
    bool stepGoesAsExpected(const PlantedPipe& row)
    {
        DataPath.clear();
        messages.shown.clear();
        main.reset(StartApplication(StartupOptions{Today}));
        bool done = main != nullptr;
        switch (row.step) {
        case PipeStep::Start:
            break;
        case PipeStep::CompanyChoice:
            done = done && OpenChosenCompany(QStringLiteral("Azienda di prova"), Year);
            break;
        case PipeStep::BackupReminder:
            done = done && OpenChosenCompany(QStringLiteral("Azienda di prova"), Year)
                && BackupReminderDue().kind == BackupReminder::Kind::NeverDone;
            break;
        case PipeStep::LogEntry:
            done = done && OpenChosenCompany(QStringLiteral("Azienda di prova"), Year);
            LogMessageText = QStringLiteral("Voce di prova");
            WriteLogEntry();
            done = done && readFile(EventLogPath()).contains("Voce di prova");
            break;
        case PipeStep::CompanyCreation:
            done = done && CreateNewCompany({QStringLiteral("Nuova Srl"), {}, {}, {}, Year}) == NewCompanyOutcome::Created;
            break;
        }
        const QString told = shown().join(u'|');
        const bool asExpected = row.told ? told.contains(QLatin1String(row.name) + QStringLiteral("\" si trova una pipe.")) : done;
        if (!asExpected)
            std::fprintf(stderr, "%s; shown: %s\n", done ? "done" : "not done", qPrintable(shown().join(u'|')));
        return asExpected;
    }
};

class PlantedPipes : public StartedInACopy, public ::testing::WithParamInterface<PlantedPipe> {};

TEST_P(PlantedPipes, NothingWaitsOnThem)
{
    const PlantedPipe& row = GetParam();
    const QString pipe = (row.inConfigFolder ? dir.configPath() : dir.path()) + QLatin1String(row.name);
    QFile::remove(pipe);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);

    const CopyEnd end = CopyEndWithin(StartCopy([&] { return stepGoesAsExpected(row); }), PipeDeadlineSeconds);

    ASSERT_NE(end, CopyEnd::Hung) << "kept waiting on the pipe";
    EXPECT_EQ(end, CopyEnd::Well);
    struct stat st = {};
    const bool pipeThere = ::lstat(QFile::encodeName(pipe).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    EXPECT_EQ(pipeThere, !row.removed);
    if (end == CopyEnd::Well && !row.told) {
        EXPECT_EQ(brokenArchives(), QStringList());
    }
}

const PlantedPipe PipeRows[] = {
    {"DATAZ.ISD-journal", false, PipeStep::Start, false, true},
    {"DATAZ.ISM", false, PipeStep::Start, true, false},
    {"DATAZ.ISD", false, PipeStep::Start, true, false},
    {"DATAZ.ISF", false, PipeStep::Start, false, true},
    {"programma.lck", false, PipeStep::Start, false, true},
    {"www", true, PipeStep::CompanyChoice, false, false},
    {"rr", true, PipeStep::Start, false, false},
    {"2024ABPC.ISD-journal", false, PipeStep::CompanyChoice, false, true},
    {"2024ABPC.ISM", false, PipeStep::CompanyChoice, true, false},
    {"2024ABPC.ISD", false, PipeStep::CompanyChoice, true, false},
    {"2024ABPC.ISF", false, PipeStep::CompanyChoice, false, true},
    {"2024ABBK.DAT", false, PipeStep::BackupReminder, false, false},
    {"2024AB--.isx", false, PipeStep::LogEntry, false, true},
    {"archivi.lck", false, PipeStep::CompanyCreation, false, true},
};

INSTANTIATE_TEST_SUITE_P(NamesTheProgramOpens, PlantedPipes, ::testing::ValuesIn(PipeRows));

struct DumpRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

DumpRun dumpArchive(const QString& archive)
{
    QProcess tool;
    tool.start(toolsDir() + QStringLiteral("/archive-dump"), {archive});
    DumpRun run;
    run.finished = tool.waitForFinished(PipeDeadlineSeconds * 1000);
    if (!run.finished) {
        tool.kill();
        tool.waitForFinished();
    }
    run.exitCode = tool.exitCode();
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// The archive dump tool on an archive with a pipe at its journal's name reads the archive; with a
// pipe at its definition's name it says the archive cannot be read.
TEST_F(StartedInACopy, TheArchiveDumpToolWaitsOnNoPipe)
{
    const QString archive = dir.path() + QStringLiteral("2024ABPC");
    ASSERT_EQ(::mkfifo(QFile::encodeName(archive + QStringLiteral(".ISD-journal")).constData(), 0666), 0);
    const DumpRun withJournalPipe = dumpArchive(archive);
    ASSERT_TRUE(withJournalPipe.finished) << "kept waiting on the journal's pipe";
    EXPECT_EQ(withJournalPipe.exitCode, 0) << withJournalPipe.err.toStdString();
    EXPECT_FALSE(withJournalPipe.out.isEmpty());

    ASSERT_TRUE(QFile::remove(archive + QStringLiteral(".ISM")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(archive + QStringLiteral(".ISM")).constData(), 0666), 0);
    const DumpRun withDefinitionPipe = dumpArchive(archive);
    ASSERT_TRUE(withDefinitionPipe.finished) << "kept waiting on the definition's pipe";
    EXPECT_EQ(withDefinitionPipe.exitCode, 1);
    EXPECT_TRUE(withDefinitionPipe.err.startsWith(QStringLiteral("archivio illeggibile"))) << withDefinitionPipe.err.toStdString();
}

} // namespace
