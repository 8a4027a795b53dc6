/*
 * Sets up a small set of books on disk and turns a data folder into a map that can be compared
 * with another. SetUp fills the company's archives, then adds the common ones and a date file
 * under DataPath. The helpers are static and take paths, so they serve any folder, not just the
 * fixture's own.
 */
#pragma once

#include "core/archives/ArchiveCatalog.h"
#include "core/isam/ArchiveDump.h"
#include "core/RunValues.h"
#include "support/ChosenCompany.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <gtest/gtest.h>

#include <memory>

// The books of company "AB", year 2011, with a chart, counters and journal, and the common
// company list and VAT codes, in a fresh data directory.
class BackupFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        company = std::make_unique<ChosenCompany>(
            QStringLiteral("AB"), QStringLiteral("2011"),
            std::initializer_list<ArchiveDefinition>{ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive,
                                                     ArchiveDefs::JournalArchive, ArchiveDefs::YearStatusArchive});
        ASSERT_TRUE(ChosenCompany::putAccount(QStringLiteral("00101"), QStringLiteral("s"), QStringLiteral("00001"),
                                              QStringLiteral("00010"), 0, 120.5, 3));
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("mc"), 7));
        for (const ArchiveDefinition* common : {&ArchiveDefs::CompanyArchive, &ArchiveDefs::VatCodeArchive})
            ASSERT_EQ(CreateArchive(ArchiveFullName(*common), *common), 0);
        writeFile(DataPath + QStringLiteral("2011ABBK.DAT"), "01/02/2011\r\n");
    }

    void TearDown() override { company.reset(); }

    static void writeFile(const QString& path, const QByteArray& content)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    // The marker tells a file that cannot be opened from an empty one.
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Every archive of `folder` as the dump tool prints it, and every other file's bytes.
    static QMap<QString, QStringList> contents(const QString& folder)
    {
        QMap<QString, QStringList> all;
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString name = file.fileName();
            // The "Temp" folder is left out, so it makes no difference between two folders.
            if (file.isDir() && name == QLatin1String("Temp"))
                continue;
            if (file.isDir()) {
                all.insert(name, {QStringLiteral("<folder>")});
            } else if (name.endsWith(QLatin1String(".ISD"))) {
                QStringList lines;
                // Cuts the four characters of ".ISD", so "X.ISD" is dumped as "X". The folder must
                // end with a slash, as the name is simply joined to it.
                archive_dump::dump(folder + name.left(name.size() - 4), lines);
                all.insert(name, lines);
            } else if (!name.endsWith(QLatin1String(".ISF"))) {
                // Lock files are skipped; Base64 keeps every byte distinct as text.
                all.insert(name, {QString::fromLatin1(readFile(folder + name).toBase64())});
            }
        }
        return all;
    }

    // Returns the exit code of unzip's own test of the archive: 0 means it found no error, a
    // negative value that unzip did not start or crashed.
    static int unzipTest(const QString& zip)
    {
        return QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-tqq"), zip});
    }

    // Declared before the company, so the directory is made first and destroyed last.
    TempDataDir dir;
    std::unique_ptr<ChosenCompany> company;
};
