#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/InstalledArchives.h"
#include "core/archives/ProgramArchives.h"
#include "office/notes/NotesPages.h"
#include "office/notes/NotesSettings.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

namespace {

TEST(NotesKeys, PagesAndCards)
{
    EXPECT_EQ(NotebookPageKey(0, 1), QStringLiteral("1001"));
    EXPECT_EQ(NotebookPageKey(3, 10), QStringLiteral("1310"));
    EXPECT_EQ(NotesCardKey(0), QStringLiteral("2000"));
    EXPECT_EQ(NotesCardKey(7), QStringLiteral("2700"));
}

// Which page each side of the notebook shows, and stores, at each page the tabs report.
TEST(NotesKeys, Spreads)
{
    struct Case {
        int section, page;
        int left, right;  // -1: no page on that side; else the page's number
        int leftSection;  // the section of the left page
    };
    const Case cases[] = {
        {0, 0, -1, -1, 0}, {1, 0, 10, -1, 0}, {4, 0, 10, -1, 3}, {2, 1, -1, 1, 2},  {2, 2, 2, 3, 2},
        {2, 3, 2, 3, 2},   {2, 4, 4, 5, 2},   {2, 5, 4, 5, 2},   {2, 8, 8, 9, 2},   {2, 9, 8, 9, 2},
        {2, 10, 10, -1, 2},
    };
    for (const Case& c : cases) {
        const NotebookSpread spread = SpreadAt(c.section, c.page);
        const QString at = QStringLiteral("%1/%2").arg(c.section).arg(c.page);
        EXPECT_EQ(spread.left.has_value(), c.left >= 0) << at.toStdString();
        EXPECT_EQ(spread.right.has_value(), c.right >= 0) << at.toStdString();
        if (spread.left) {
            EXPECT_EQ(*spread.left, (NotebookPage{c.leftSection, c.left})) << at.toStdString();
        }
        if (spread.right) {
            EXPECT_EQ(*spread.right, (NotebookPage{c.section, c.right})) << at.toStdString();
        }
    }
}

class NotesStore : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(InstallMissingGlobalArchives(), 0); }

    TempDataDir dir;
    ScriptedMessagePresenter messages;
};

// Pages are stored whole under their keys, with the other members empty; reads and writes on
// closed notes fail without a report.
TEST_F(NotesStore, PagesStoredWhole)
{
    OpenNotes();
    NotesArchive.Write.Reserved2 = QStringLiteral("avanzo");
    StoreNotesPage(QStringLiteral("1204"), QStringLiteral("{\\rtf1 quattro}"));
    EXPECT_EQ(LastArchiveStatus, 0);
    EXPECT_EQ(ReadNotesPage(QStringLiteral("1204")), QStringLiteral("{\\rtf1 quattro}"));
    EXPECT_EQ(NotesArchive.Read.Reserved2, QString());
    EXPECT_FALSE(ReadNotesPage(QStringLiteral("1205")));
    CloseNotes();
    StoreNotesPage(QStringLiteral("1205"), QStringLiteral("{\\rtf1 cinque}"));
    EXPECT_NE(LastArchiveStatus, 0);
    EXPECT_FALSE(ReadNotesPage(QStringLiteral("1204")));
    EXPECT_TRUE(messages.shown.empty());
}

// Each layout stores its own tabs and keeps the other's as stored; a caption colour with no
// choice is stored as 0, whatever an earlier save left in the write buffer.
TEST_F(NotesStore, SettingsOfOneLayoutKeepTheOther)
{
    std::vector<NotesTabSetting> sections;
    for (int i = 1; i <= 5; ++i)
        sections.push_back({QStringLiteral("Sezione %1").arg(i), 1000 * i, std::int16_t(i % 2 == 0 ? 1 : 2)});
    SaveNotesSettings(NotesLayoutKind::Notebook, sections, 4242);
    const std::vector<NotesTabSetting> cardsBefore = NotesTabSettings(NotesLayoutKind::Cards);
    std::vector<NotesTabSetting> cards;
    for (int i = 1; i <= 8; ++i)
        cards.push_back({QStringLiteral("Scheda %1").arg(i), 77, 0});
    SaveNotesSettings(NotesLayoutKind::Cards, cards, 0);

    ReadNotesSettings();
    EXPECT_EQ(NotesTabSettings(NotesLayoutKind::Notebook), sections);
    EXPECT_EQ(NotesTabSettings(NotesLayoutKind::Cards), cards);
    EXPECT_EQ(NotesParameterArchive.Read.NotebookCoverColor, 4242);
    EXPECT_NE(cardsBefore, cards);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
