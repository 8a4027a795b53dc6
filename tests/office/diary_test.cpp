#include "core/archives/ProgramArchives.h"
#include "core/dates/DayNumbers.h"
#include "core/isam/ArchiveFiles.h"
#include "core/richtext/RtfWriter.h"
#include "office/agenda/Diary.h"
#include "shell/StartupValues.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrint.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

const QString User = QStringLiteral("amministratore");

class Diary : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurrentUser = User;
        OpenDiary();
        ASSERT_EQ(LastArchiveStatus, 0);
    }
    void TearDown() override { CloseDiary(); }

    // A record as another user, another copy of the program or an older version left it.
    static void put(const QString& key, const QString& plain)
    {
        DiaryRecord record;
        record.DayPlainText = plain;
        record.DayRichText = QStringLiteral("{\\rtf1 ") + plain + u'}';
        ASSERT_EQ(VmxPut(DiaryArchive.Handle, key, record, WriteMode::Write), 0);
    }

    static bool stored(int day)
    {
        QString indexKey, primaryKey;
        DiaryRecord record;
        return VmxGet(DiaryArchive.Handle, 0, ReadMode::Equal, DiaryDayKey(day, User), indexKey, primaryKey, record) == 0;
    }

    TempDataDir dir;
    ScriptedMessagePresenter messages;
};

TEST(DiaryKeys, DayNumbersAndKeys)
{
    struct Case {
        QDate date;
        int day;
        const char* key;
    };
    const Case cases[] = {
        {QDate(1899, 12, 30), 0, "00000000amministratore"},
        {QDate(1995, 1, 1), FirstDiaryDay, "00034700amministratore"},
        {QDate(2011, 9, 26), 40812, "00040812amministratore"},
        {QDate(2024, 2, 29), 45351, "00045351amministratore"},
        {QDate(2050, 12, 31), LastDiaryDay, "00055153amministratore"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayNumber(c.date), c.day) << c.key;
        EXPECT_EQ(DateOfDayNumber(c.day), c.date) << c.key;
        EXPECT_EQ(DiaryDayKey(c.day, User), QLatin1String(c.key));
    }
    // The user name fills the key up to its 30 characters.
    EXPECT_EQ(DiaryDayKey(40812, QStringLiteral("utente-dal-nome-lunghissimo")), QStringLiteral("00040812utente-dal-nome-lunghi"));
    EXPECT_EQ(DiaryDayKey(40812, QStringLiteral("utente-dal-nome-lunghissimo")).size(), 30);
}

TEST(DiaryKeys, OnlyAPositiveDayPartNamesADay)
{
    EXPECT_EQ(DiaryKeyDay(QStringLiteral("00034700amministratore")), 34700);
    EXPECT_EQ(DiaryKeyDay(QStringLiteral("00055153")), 55153);
    for (const char* key : {"00000000amministratore", "-0000001amministratore", "0004a812amministratore", "4081",
                            " 0040812amministratore", ""})
        EXPECT_FALSE(DiaryKeyDay(QLatin1String(key))) << key;
}

// A missing diary is made when the agenda opens; nothing is shown for it.
TEST_F(Diary, AMissingDiaryIsMadeOnOpening)
{
    EXPECT_TRUE(archive_files::exists(dir.archive(QStringLiteral("gg"))));
    EXPECT_TRUE(messages.shown.empty());
    CloseDiary();
    OpenDiary();
    EXPECT_EQ(LastArchiveStatus, 0);
}

// A day keeps its last text; an emptied day is removed, so it shows empty again; emptying a day
// that has no record writes and reports nothing.
TEST_F(Diary, StoringAndEmptyingADay)
{
    EXPECT_FALSE(ReadDiaryDay(40812));
    StoreDiaryDay(40812, QStringLiteral("Riunione"), QStringLiteral("{\\rtf1 Riunione}"));
    StoreDiaryDay(40812, QStringLiteral("Riunione alle 9"), QStringLiteral("{\\rtf1 Riunione alle 9}"));
    EXPECT_EQ(ReadDiaryDay(40812), QStringLiteral("{\\rtf1 Riunione alle 9}"));
    StoreDiaryDay(40812, QString(), QStringLiteral("{\\rtf1 }"));
    EXPECT_FALSE(stored(40812));
    EXPECT_FALSE(ReadDiaryDay(40812));
    StoreDiaryDay(40813, QString(), QStringLiteral("{\\rtf1 }"));
    EXPECT_FALSE(stored(40813));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(messages.beeps, 0);
}

// A closed diary can't be written: the store fails, and its report, when the agenda asks for it,
// names the place where the agenda writes.
TEST_F(Diary, AFailedWriteIsReported)
{
    CloseDiary();
    const std::optional<DiaryDayNotStored> failed = StoreDiaryDay(40812, QStringLiteral("Riunione"), QStringLiteral("{\\rtf1 Riunione}"));
    ASSERT_TRUE(failed);
    EXPECT_TRUE(messages.shown.empty());
    ReportDiaryDayNotStored(*failed);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.contains(QStringLiteral("1289"))) << messages.shown.back().text.toStdString();
    OpenDiary();
}

TEST_F(Diary, SearchBothWays)
{
    put(DiaryDayKey(40000, User), QStringLiteral("Pagare il fornitore"));
    put(DiaryDayKey(40010, User), QStringLiteral("Chiamare il FORNITORE Rossi"));
    put(DiaryDayKey(40015, QStringLiteral("ospite")), QStringLiteral("fornitore di un altro utente"));
    put(DiaryDayKey(40020, User), QStringLiteral("fornitore nuovo"));
    put(DiaryDayKey(40030, User), QStringLiteral("nulla"));

    struct Case {
        int from;
        SearchDirection direction;
        int day;  // 0: no hit
        int position;
    };
    const Case cases[] = {
        {40000, SearchDirection::Forward, 40010, 12},  // the shown day itself is not searched
        {40010, SearchDirection::Forward, 40020, 0},   // another user's day is passed over
        {40020, SearchDirection::Forward, 0, 0},
        {40030, SearchDirection::Backward, 40020, 0},
        {40020, SearchDirection::Backward, 40010, 12},
        {40005, SearchDirection::Backward, 40000, 10},  // from a day without a record
        {40000, SearchDirection::Backward, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<DiaryHit> hit = SearchDiary(c.from, QStringLiteral("Fornitore"), c.direction);
        if (c.day == 0) {
            EXPECT_FALSE(hit) << c.from;
            continue;
        }
        ASSERT_TRUE(hit) << c.from;
        EXPECT_EQ(hit->day, c.day) << c.from;
        EXPECT_EQ(hit->position, c.position) << c.from;
        EXPECT_TRUE(hit->richText.startsWith(QStringLiteral("{\\rtf1 "))) << c.from;
    }
    EXPECT_FALSE(SearchDiary(40000, QString(), SearchDirection::Forward));
    EXPECT_TRUE(messages.shown.empty());
}

// Records whose day part is no positive day are never a hit, so no later save can land on a day
// they don't belong to.
TEST_F(Diary, RecordsWithoutADayArePassedOver)
{
    put(QStringLiteral("00000000") + User, QStringLiteral("fornitore del giorno zero"));
    put(QStringLiteral("-0000005") + User, QStringLiteral("fornitore negativo"));
    put(QStringLiteral("00000010") + User, QStringLiteral("fornitore del 1900"));
    put(DiaryDayKey(40000, User), QStringLiteral("fornitore"));
    EXPECT_FALSE(SearchDiary(40000, QStringLiteral("fornitore"), SearchDirection::Backward));
    EXPECT_EQ(SearchDiary(0, QStringLiteral("fornitore"), SearchDirection::Forward)->day, 40000);
}

// The print lays out its text with the screen's fonts.
class DiaryPrint : public Diary {
    WidgetTestApp app;
};

// The print: the bold heading of three lines and the day's text under it, straight to the printer.
TEST_F(DiaryPrint, PrintOfADay)
{
    ScriptedPrinter printer;
    QTextDocument text;
    text.setPlainText(QStringLiteral("Riunione con il commercialista\nalle ore 9"));
    PrintDiaryDay(40812, QString::fromLatin1(WriteRtf(text)));
    ASSERT_EQ(printer.printed.size(), 1u);
    const QStringList page = printer.printed[0].pageText(1);
    ASSERT_GE(page.size(), 5);
    EXPECT_EQ(page[0], QString());
    EXPECT_EQ(page[1], QStringLiteral("Data: 26/09/2011"));
    EXPECT_EQ(page[2], QString());
    EXPECT_EQ(page[3], QStringLiteral("Riunione con il commercialista"));
    EXPECT_EQ(page[4], QStringLiteral("alle ore 9"));
}

} // namespace
