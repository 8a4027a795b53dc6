// Which files a backup packs: the company's year with its date file and log, the company's own
// archives and, when asked, the seven common archives; or every archive and log of the directory.
#include "maintenance/BackupSet.h"
#include "maintenance/BackupNames.h"
#include "support/TempDataDir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

void touchArchive(const QString& dataPath, const QString& name)
{
    for (const char* ext : {".ISM", ".ISD", ".ISF"})
        touch(dataPath + name.toUpper() + QLatin1String(ext));
}

QStringList archiveFiles(const QStringList& names)
{
    QStringList files;
    for (const QString& name : names)
        for (const char* ext : {".ISM", ".ISD", ".ISF"})
            files << name.toUpper() + QLatin1String(ext);
    return files;
}

QStringList gathered(const QString& dataPath, const BackupChoice& choice)
{
    QStringList names;
    for (const BackupFile& f : GatherBackupSet(dataPath, choice))
        names << QFileInfo(f.path).fileName();
    return names;
}

struct SetCase {
    const char* code;
    bool common;
    bool everything;
    QStringList expected;
};

// A company coded like the start of a common archive ("CI", "CP") packs its own archives only:
// "civa" and "cpag" come with the common archives or not at all.
TEST(BackupSet, EachChoiceGathersItsFilesInOrder)
{
    TempDataDir dir;
    const QString d = dir.path();
    for (const char* code : {"CI", "CP"}) {
        touchArchive(d, QStringLiteral("2011%1ct").arg(QLatin1String(code)));
        touchArchive(d, QStringLiteral("2011%1mc").arg(QLatin1String(code)));
        touchArchive(d, QStringLiteral("2012%1ct").arg(QLatin1String(code)));
        touchArchive(d, QStringLiteral("%1ba").arg(QLatin1String(code)));
        touch(d + QStringLiteral("2011%1BK.DAT").arg(QLatin1String(code)));
        touch(d + QStringLiteral("2011%1--.isx").arg(QLatin1String(code)));
    }
    for (const char* common : {"civa", "cpag", "dataz", "gg", "dx", "wwcx"})
        touchArchive(d, QLatin1String(common));
    touch(d + QStringLiteral("rr"));
    touch(d + QStringLiteral("www"));

    const QStringList ciYear = archiveFiles({"2011CIct", "2011CImc"}) + QStringList{"2011CIBK.DAT", "2011CI--.isx"};
    const QStringList cpYear = archiveFiles({"2011CPct", "2011CPmc"}) + QStringList{"2011CPBK.DAT", "2011CP--.isx"};
    const QStringList commons = archiveFiles({"gg", "civa", "cpag", "dataz"});
    QStringList everything = archiveFiles({"2011CIct", "2011CImc", "2011CPct", "2011CPmc", "2012CIct", "2012CPct", "CIba",
                                           "CPba", "civa", "cpag", "dataz", "dx", "gg", "wwcx"})
        + QStringList{"2011CI--.isx", "2011CP--.isx"};
    everything.sort();
    const SetCase cases[] = {
        {"CI", false, false, ciYear + archiveFiles({"CIba"})},
        {"CI", true, false, ciYear + archiveFiles({"CIba"}) + commons},
        {"CP", false, false, cpYear + archiveFiles({"CPba"})},
        {"CP", true, false, cpYear + archiveFiles({"CPba"}) + commons},
        {"CI", true, true, everything},
        {"CP", false, true, everything},
    };
    for (const SetCase& c : cases) {
        const BackupChoice choice{QLatin1String(c.code), QStringLiteral("2011"), c.common, c.everything};
        EXPECT_EQ(gathered(d, choice), c.expected) << c.code << " common " << c.common << " everything " << c.everything;
    }

    // Every company year of the whole directory is packed as such, for its own date file.
    const auto years = PackedYears(GatherBackupSet(d, {QStringLiteral("CI"), QStringLiteral("2011"), true, true}));
    const std::vector<PackedYear> expectedYears = {{"CI", "2011"}, {"CP", "2011"}, {"CI", "2012"}, {"CP", "2012"}};
    EXPECT_EQ(years, expectedYears);
}

TEST(BackupSet, NamesMatchWithoutRegardToCase)
{
    TempDataDir dir;
    touch(dir.path() + QStringLiteral("2011abct.ism"));
    touch(dir.path() + QStringLiteral("2011AbCt.ISD"));
    touch(dir.path() + QStringLiteral("2011ABbk.dat"));
    EXPECT_EQ(gathered(dir.path(), {QStringLiteral("AB"), QStringLiteral("2011"), false, false}),
              (QStringList{"2011abct.ism", "2011AbCt.ISD", "2011ABbk.dat"}));
}

// An archive is there while its records file is: a definition or lock file without it (an archive
// half made, or the company list's safety copy of a restore killed as it made it) is never packed,
// which no restore could put back.
TEST(BackupSet, ADefinitionOrLockFileWithoutItsRecordsIsLeftOut)
{
    TempDataDir dir;
    const QString d = dir.path();
    touchArchive(d, QStringLiteral("2011ABct"));
    touchArchive(d, QStringLiteral("dataz"));
    for (const char* lone : {"2011ABPC.ISM", "2011ABPC.ISF", "2011ABMC.ISF", "CIVA.ISM", "TMPDATAZ.ISM", "TMPDATAZ.ISF",
                             "TMPDATAZ.ISD.new"})
        touch(d + QLatin1String(lone));
    QStringList packed = archiveFiles({"2011ABct", "dataz"});
    EXPECT_EQ(gathered(d, {QStringLiteral("AB"), QStringLiteral("2011"), true, false}), packed);
    packed.sort();
    EXPECT_EQ(gathered(d, {QStringLiteral("AB"), QStringLiteral("2011"), true, true}), packed);
}

TEST(BackupSet, EntryNameIsTheFullPathWithoutItsLeadingSlash)
{
    EXPECT_EQ(BackupEntryName(QStringLiteral("/home/anna/.local/share/Zelpa/2011ABMC.ISD")),
              QStringLiteral("home/anna/.local/share/Zelpa/2011ABMC.ISD"));
}

TEST(BackupNames, RefusedCharactersAreRefusedAndLeftOutOfProposedNames)
{
    for (const char* bad : {"a.zip", "a\"b", "a*", "a?", "a<b", "a>b", "a/b", "a|b", "a\\b", "a\tb", "a\nb"})
        EXPECT_FALSE(BackupNameAllowed(QString::fromUtf8(bad))) << bad;
    EXPECT_TRUE(BackupNameAllowed(QStringLiteral("Backup archivi Società Forlì 2011")));
    EXPECT_EQ(WithoutRefusedCharacters(QStringLiteral("Backup archivi Rossi S.r.l. 2011")),
              QStringLiteral("Backup archivi Rossi Srl 2011"));
}

} // namespace

#include "maintenance/DiscWriter.h"

namespace {

TEST(DiscWriter, WriteSpeedsGoDownByFourThenByHalves)
{
    const std::pair<int, std::vector<int>> cases[] = {
        {48, {48, 44, 40, 36, 32, 28, 24, 20, 16, 12, 8, 4, 2, 1}},
        {10, {10, 6, 2, 1}},
        {7, {7, 3, 2, 1}},
        {3, {3, 2, 1}},
        {0, {}},
        {-1, {}},
    };
    for (const auto& [maximum, speeds] : cases)
        EXPECT_EQ(WriteSpeedList(maximum), speeds) << maximum;
}

} // namespace
