// A company list whose keys are not company codes (damaged, or tampered with in a shared folder):
// no such key ever names a file, inside the data directory or outside it.
#include "company/CompanyChoice.h"
#include "company/CompanyListRebuild.h"
#include "company/NewCompany.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "support/TempDataDir.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size());
    files.sort();
    return files;
}

TEST(HostileCompanyCode, IsRefusedAndNothingIsMadeOutsideTheDataDirectory)
{
    TempDataDir dir;
    const QString root = dir.path();
    const QString data = root + QStringLiteral("data/");
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("2011")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("esc")));
    DataPath = data;
    RebuildCompanyList();

    // Two records whose keys climb out of the data directory: one named, one free.
    const QString hostile = QStringLiteral("/../../esc/Q");
    ASSERT_EQ(VmxOpen(data + QStringLiteral("dataz"), 0, 3, CompanyArchive.Handle), 0);
    CompanyRecord record;
    record.Name = QStringLiteral("Ostile");
    record.CodeUsed = 1;
    record.Active = 1;
    ASSERT_EQ(VmxPut(CompanyArchive.Handle, QStringLiteral("ZV"), record, WriteMode::Write), 0);
    VmxClose(CompanyArchive.Handle);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data + QStringLiteral("DATAZ.ISD")).toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE records SET pk = '/../../esc/Q' WHERE pk = 'ZV';"
                               "UPDATE records SET pk = '/../../esc/R' WHERE pk = 'ZZ';", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // What the other side left there: a year status for the hostile code, where its name leads.
    ASSERT_EQ(QDir::cleanPath(ArchiveFullName(ArchiveDefs::YearStatusArchive, hostile, QStringLiteral("2011"))),
              root + QStringLiteral("esc/Qct"));
    ASSERT_EQ(CreateArchive(root + QStringLiteral("esc/Qct"), ArchiveDefs::YearStatusArchive), 0);
    const QStringList outsideBefore = filesUnder(root + QStringLiteral("esc/"));
    ASSERT_EQ(outsideBefore, QStringList({"QCT.ISD", "QCT.ISF", "QCT.ISM"}));

    ASSERT_EQ(VmxOpen(data + QStringLiteral("dataz"), 0, 3, CompanyArchive.Handle), 0);
    ScriptedMessagePresenter messages;
    EXPECT_FALSE(FindCompanyByName(QStringLiteral("Ostile"), 1294).has_value());
    EXPECT_FALSE(OpenChosenCompany(QStringLiteral("Ostile"), QStringLiteral("2011")));
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const auto& shown : messages.shown) {
        EXPECT_EQ(shown.text, QStringLiteral("Codice azienda non valido nell'archivio delle aziende"));
        EXPECT_EQ(shown.style, 48);
        EXPECT_EQ(shown.title, QStringLiteral("Errore"));
    }
    EXPECT_TRUE(CompanyCode.isEmpty());

    // A new company skips the free-looking hostile key and takes the first real free code.
    messages.shown.clear();
    ASSERT_EQ(CreateNewCompany({QStringLiteral("Nuova"), {}, {}, {}, QStringLiteral("2011")}), NewCompanyOutcome::Created);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(*FindCompanyByName(QStringLiteral("Nuova"), 1294), QStringLiteral("AD"));

    EXPECT_EQ(filesUnder(root + QStringLiteral("esc/")), outsideBefore);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("--.isx")));
    VmxClose(CompanyArchive.Handle);
}

} // namespace
