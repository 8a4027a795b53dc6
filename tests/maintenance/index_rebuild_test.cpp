// The index rebuild's run: the line of each archive from the repair calls' statuses and texts, the
// errors counted, the order of the archives, and a run over a whole company's real archives.
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveFiles.h"
#include "maintenance/IndexRebuild.h"
#include "support/ChosenCompany.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Repair calls answering from a script and recording each call.
struct ScriptedRepair {
    struct Answer {
        std::int16_t status;
        QString text;
    };
    std::deque<Answer> answers;
    QStringList calls;

    RepairCalls calls_()
    {
        return {[this](const QString& file) {
                    calls << QStringLiteral("map ") + file;
                    return std::int16_t(0);
                },
                [this](const QString& file, QString& text) {
                    calls << QStringLiteral("rebuild ") + file + QStringLiteral(" with '") + text + u'\'';
                    const Answer a = answers.empty() ? Answer{0, QStringLiteral("-EOF-,")} : answers.front();
                    if (!answers.empty())
                        answers.pop_front();
                    text = a.text;
                    return a.status;
                }};
    }
};

TEST(IndexRebuildLine, StatusesAndTextsGiveTheLineAndTheErrors)
{
    const QString f = QStringLiteral("/d/2011ABmc.isd");
    struct Case {
        const char* what;
        std::vector<ScriptedRepair::Answer> answers;
        QString line;
        int errors;
        int rebuilds;
    };
    const std::vector<Case> cases{
        {"clean", {{0, "-EOF-,"}}, "OK archivio " + f, 0, 1},
        {"1 then clean", {{1, "x"}, {0, "-EOF-,"}}, "OK archivio " + f, 0, 2},
        {"4 then 5", {{4, ""}, {5, "-EOF-,"}}, "ERRORE  5  su archivio " + f, 1, 2},
        {"0 with another text", {{0, "Record persi: 3"}}, "ERRORE su archivio " + f + " Record persi: 3", 1, 1},
        {"status and text", {{14, "rotto"}}, "ERRORE su archivio " + f + " rotto", 2, 1},
        {"negative status", {{-2, "-EOF-,"}}, "ERRORE -2  su archivio " + f, 1, 1},
        {"full disk", {{11, "-EOF-,"}}, "ERRORE  11  su archivio " + f, 0, 1},
    };
    for (const Case& c : cases) {
        ScriptedRepair repair;
        repair.answers.assign(c.answers.begin(), c.answers.end());
        int errors = 0;
        EXPECT_EQ(RebuildArchiveIndexes(f, true, repair.calls_(), errors), c.line) << c.what;
        EXPECT_EQ(errors, c.errors) << c.what;
        EXPECT_EQ(repair.calls.filter(QStringLiteral("rebuild")).size(), c.rebuilds) << c.what;
    }

    // The second attempt gets the text the first left, after a map rebuild.
    ScriptedRepair again;
    again.answers = {{1, QStringLiteral("prima")}};
    int errors = 0;
    RebuildArchiveIndexes(f, false, again.calls_(), errors);
    EXPECT_EQ(again.calls, (QStringList{"rebuild " + f + " with ''", "map " + f, "rebuild " + f + " with 'prima'"}));
}

TEST(IndexRebuildRun, EveryArchiveInOrderTheDiaryOnlyWhenMade)
{
    TempDataDir dir;
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QStringLiteral("2011");
    ScriptedRepair repair;
    QStringList lines;
    int lastPercent = -1;
    bool rising = true;
    const int errors = RebuildAllIndexes(repair.calls_(), [&](const QString& line) { lines << line; },
                                         [&](const QString&, int percent) {
                                             rising = rising && percent >= lastPercent;
                                             lastPercent = percent;
                                         });
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(rising);
    EXPECT_EQ(lastPercent, 100);
    ASSERT_EQ(lines.size(), 21);  // no diary yet
    EXPECT_EQ(lines.first(), QStringLiteral("OK archivio ") + DataPath + QStringLiteral("2011ABct.isd"));
    EXPECT_EQ(lines.last(), QStringLiteral("OK archivio ") + DataPath + QStringLiteral("dataz.isd"));
    // No map first for the year status and the company list.
    EXPECT_EQ(repair.calls.first(), QStringLiteral("rebuild ") + DataPath + QStringLiteral("2011ABct.isd with ''"));
    EXPECT_EQ(repair.calls.last(), QStringLiteral("rebuild ") + DataPath + QStringLiteral("dataz.isd with ''"));
    EXPECT_EQ(repair.calls.filter(QStringLiteral("map ")).size(), 19);

    ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::DiaryArchive), ArchiveDefs::DiaryArchive), 0);
    lines.clear();
    RebuildAllIndexes(repair.calls_(), [&](const QString& line) { lines << line; }, [](const QString&, int) {});
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[13], QStringLiteral("OK archivio ") + DataPath + QStringLiteral("gg.isd"));
}

// Through the archive engine on a company's archives as made: every line "OK".
TEST(IndexRebuildRun, ACompanysArchivesRebuildCleanly)
{
    TempDataDir dir;
    std::vector<ArchiveDefinition> made;
    for (const RebuiltArchive& r : ArchivesRebuilt())
        if (&r.archive != &ArchiveDefs::DiaryArchive)
            made.push_back(r.archive);
    ChosenCompany company;
    for (const ArchiveDefinition& archive : made)
        if (!archive_files::dataExists(ArchiveFullName(archive)))
            ASSERT_EQ(CreateArchive(ArchiveFullName(archive), archive), 0) << archive.Prefix;
    ASSERT_TRUE(ChosenCompany::putPostingChart());
    VmxClose(AccountArchive.Handle);
    QStringList lines;
    EXPECT_EQ(RebuildAllIndexes(EngineRepairCalls(), [&](const QString& line) { lines << line; }, [](const QString&, int) {}), 0);
    EXPECT_EQ(lines.filter(QStringLiteral("OK archivio ")).size(), 21) << lines.join(u'\n').toStdString();
}

} // namespace
