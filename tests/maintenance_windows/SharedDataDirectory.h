#pragma once

// The real program on a data directory that other users can write, and a folder of the user's
// outside it whose every file and folder a test compares before and after.
#include "company/CompanyChoice.h"
#include "company/NewCompany.h"
#include "company/windows/CompanyWindows.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "core/isam/StatusReport.h"
#include "core/isam/WholeArchives.h"
#include "core/windows/fields/EditField.h"
#include "maintenance/BackupRun.h"
#include "maintenance/BackupSet.h"
#include "maintenance/BackupZip.h"
#include "maintenance/IndexRebuild.h"
#include "maintenance/YearDeletion.h"
#include "maintenance/windows/BACK2.h"
#include "maintenance/windows/MaintenanceWindows.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/MenuDispatcher.h"
#include "shell/windows/StartApplication.h"
#include "shell/windows/WindowRegistry.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"
#include "yearend/NewYear.h"

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The company choice at the start, closed at once: the test chooses the company itself.
class ChoiceClosed : public QWidget {
protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        QTimer::singleShot(0, this, &QWidget::close);
    }
};

enum class Operation { FreshStart, Start, Restore, Backup, LogEntry, CompanyCreation, NewYear, IndexRebuild, YearDeletion };

const char* operationName(Operation operation)
{
    switch (operation) {
    case Operation::FreshStart: return "the first start";
    case Operation::Start: return "a start";
    case Operation::Restore: return "a restore";
    case Operation::Backup: return "a backup";
    case Operation::LogEntry: return "an event-log entry";
    case Operation::CompanyCreation: return "a company creation";
    case Operation::NewYear: return "the new year";
    case Operation::IndexRebuild: return "the index rebuild with the chart repair";
    case Operation::YearDeletion: return "the deletion of a year";
    }
    return "";
}

// Where the planted link leads: the folder outside, a file in it, or a name there not yet taken.
const QDate Today(2024, 3, 8);
const QString Year = QStringLiteral("2024");

// The real program on a data directory that other users can write, with a folder of the user's
// outside it holding a file and a subfolder.
class SharedDataDirectory : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterCompanyWindows();
        RegisterMaintenanceWindows();
        RegisterWindow(QStringLiteral("SCELTA"), [] { return new ChoiceClosed; });
        outside = QDir(holder.path()).filePath(QStringLiteral("fuori"));
        ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("/sottocartella")));
        writeFile(outside + QStringLiteral("/lettera.txt"), "da non toccare\n");
        writeFile(outside + QStringLiteral("/sottocartella/conti.txt"), "neppure questo\n");
        before = treeOf(outside);
    }

    // The program started, and a backup set of the test company made.
    void startWithABackup()
    {
        start();
        zip = holder.path() + QStringLiteral("/copia.zip");
        ASSERT_EQ(WriteBackupZip(GatherBackupSet(DataPath, {QStringLiteral("AB"), Year, true, false}), zip,
                                 DataPath + QStringLiteral("Temp")),
                  backup_zip::Done);
    }

    void TearDown() override
    {
        DeleteWindowsLeftBehind(main.get());
        main.reset();
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Every folder and file under `folder`, files with their bytes, folders with the moment they
    // last changed: a file made there and removed again shows too.
    static QMap<QString, QByteArray> treeOf(const QString& folder)
    {
        const auto changed = [](const QString& path) {
            struct stat st = {};
            ::stat(QFile::encodeName(path).constData(), &st);
            return "<cartella " + QByteArray::number(qint64(st.st_mtim.tv_sec)) + "." + QByteArray::number(qint64(st.st_mtim.tv_nsec))
                + ">";
        };
        QMap<QString, QByteArray> tree;
        tree.insert(QStringLiteral("."), changed(folder));
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            tree.insert(QDir(folder).relativeFilePath(path),
                        it.fileInfo().isDir() ? changed(path) : (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?")));
        }
        return tree;
    }

    // The program started on the data directory, with the test company of this year chosen.
    void start()
    {
        DataPath.clear();
        main.reset(StartApplication(StartupOptions{Today}));
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Azienda di prova"), Year));
    }

    void restart()
    {
        DispatchMenuCommand(QStringLiteral("a4"));
        main.reset();
        start();
    }

    bool restoreAtTheWindow()
    {
        auto* window = new BACK2;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->findChild<EditField*>(QStringLiteral("text1"))->setText(zip);
        QTest::mouseClick(window->findChild<QAbstractButton*>(QStringLiteral("command2")), Qt::LeftButton);
        return shown().contains(QStringLiteral("Ripristino effettuato"));
    }

    QStringList shown() const
    {
        QStringList texts;
        for (const auto& message : messages.shown)
            texts << message.text;
        return texts;
    }

    // Runs the row's operation; true when it was done.
    bool run(Operation operation)
    {
        switch (operation) {
        case Operation::FreshStart:
        case Operation::Start:
            if (operation == Operation::Start)
                restart();
            else
                start();
            return main != nullptr && CompanyCode == QLatin1String("AB");
        case Operation::Restore:
            return restoreAtTheWindow();
        case Operation::Backup: {
            const BackupChoice choice{QStringLiteral("AB"), Year, true, false};
            const bool done = RunBackup(choice, holder.path() + QStringLiteral("/nuova.zip"), {}) == backup_zip::Done;
            RecordBackupDone(choice, QStringLiteral("Azienda di prova"), QStringLiteral("08/03/2024"));
            return done && readFile(DataPath + QStringLiteral("2024ABBK.DAT")).startsWith("08/03/2024")
                && readFile(EventLogPath()).contains("Effettuato backup Azienda di prova");
        }
        case Operation::LogEntry:
            LogMessageText = QStringLiteral("Voce di prova");
            WriteLogEntry();
            return readFile(EventLogPath()).contains("Voce di prova");
        case Operation::CompanyCreation:
            return CreateNewCompany({QStringLiteral("Nuova Srl"), {}, {}, {}, Year}) == NewCompanyOutcome::Created;
        case Operation::NewYear:
            return CreateFollowingYear().outcome == NewYearOutcome::Created && YearArchivesExist(QStringLiteral("AB"), QStringLiteral("2025"));
        case Operation::IndexRebuild:
            return RunIndexRebuild(EngineRepairCalls(), [](const QString&) {}, [](const QString&, int) {}) == 0;
        case Operation::YearDeletion:
            return DeleteCompanyYear(QStringLiteral("Azienda AAAAAAAAA"), QStringLiteral("AC"), Year) == YearDeletionOutcome::Deleted
                && !YearArchivesExist(QStringLiteral("AC"), Year);
        }
        return false;
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every archive of the data directory reads whole.
    static QStringList brokenArchives()
    {
        QStringList broken;
        for (const QString& file : QDir(DataPath).entryList({QStringLiteral("*.ISD")}, QDir::Files | QDir::NoSymLinks)) {
            const QString name = DataPath + file.chopped(4);
            if (archive_files::exists(name) && VmxCheckArchive(name, nullptr) != ArchiveStatus::Ok)
                broken << file;
        }
        return broken;
    }

    WidgetTestApp app;
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    QTemporaryDir holder;
    QString outside;
    QString zip;
    QMap<QString, QByteArray> before;
    std::unique_ptr<MDIForm1> main;
};

} // namespace
