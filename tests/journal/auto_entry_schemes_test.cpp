// The causal schemes of a company: the checks before a save in their order, storing, replacing,
// listing and deleting, each reported where the window reports it.
#include "JournalFixture.h"

#include "journal/AutoEntrySchemes.h"
#include "core/isam/ArchiveFiles.h"
#include "support/FaultyDisk.h"

#include <sqlite3.h>

namespace {

// The members are constructed in the order declared, so the data directory exists before the
// company is chosen, and they are destroyed in reverse. GoogleTest builds a new fixture for each
// test, so no scheme or message box carries over from one test to the next.
class AutoEntrySchemes : public ::testing::Test {
protected:
    struct Row {
        int row;
        const char* account;
        const char* side;
    };
    // The middle field is made from the row's index, so {2, "Banca", "a"} fills rows[2] with
    // "Banca", "agg2", "a", and a row stored in the wrong place shows in a dump. Rows not listed
    // keep their defaults. The index isn't checked here, so it must lie within the scheme's rows.
    static AutoEntryScheme scheme(const char* description, std::initializer_list<Row> rows)
    {
        AutoEntryScheme made;
        made.description = QString::fromUtf8(description);
        for (const Row& r : rows)
            made.rows[std::size_t(r.row)] = {QString::fromUtf8(r.account), QStringLiteral("agg%1").arg(r.row), QString::fromLatin1(r.side)};
        return made;
    }

    TempDataDir dir;
    ChosenCompany chosen{"AB", "2011", {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::AutoEntryTemplateArchive}};
    ScriptedMessagePresenter boxes;
};

TEST_F(AutoEntrySchemes, TheChecksBeforeASaveRunInTheirOrder)
{
    struct Case {
        const char* what;
        const char* code;
        AutoEntryScheme scheme;
        const char* message;  // nullptr: the scheme may be saved
        // Compared, like the row, only when a message is expected; in the cases that may be saved
        // both are fillers.
        SchemeSaveFault::Kind kind;
        // Index of the row at fault, or -1 when the fault belongs to the scheme as a whole.
        int row;
    };
    // Several cases hold more than one fault, to show which is reported. The first lacks a code, a
    // side and both totals' rows, yet only the code is named; in the second, rows 3 and 5 both
    // lack a side and row 3 is the answer. Row 13 of the fifth has a side alone, and that is
    // enough to count as Avere.
    const Case cases[] = {
        {"no code before anything else", "", scheme("", {{0, "Cassa", ""}}), "NON E' STATA INSERITA LA CAUSALE", SchemeSaveFault::NoCode, -1},
        {"the first row with an account and no side, other rows complete", "INC",
         scheme("", {{0, "Cassa", "d"}, {3, "Banca", ""}, {5, "Erario", ""}, {7, "Clienti", "a"}}),
         "NON E' STATA INSERITA LA SCELTA DARE/AVERE", SchemeSaveFault::NoSide, 3},
        {"no row on Dare", "INC", scheme("", {{0, "Cassa", "a"}, {1, "Banca", "a"}}), "NON E' STATA INSERITA NESSUNA VOCE IN DARE",
         SchemeSaveFault::NoDebit, -1},
        {"no row on Avere", "INC", scheme("", {{0, "Cassa", "d"}, {1, "Banca", "d"}}), "NON E' STATA INSERITA NESSUNA VOCE IN AVERE",
         SchemeSaveFault::NoCredit, -1},
        {"a side without an account counts", "INC", scheme("", {{0, "Cassa", "d"}, {13, "", "a"}}), nullptr, SchemeSaveFault::NoCode, -1},
        {"a description and rows are optional", "VUOTA", scheme("", {{4, "", "d"}, {9, "", "a"}}), nullptr, SchemeSaveFault::NoCode, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The presenter is shared by all the cases, so it is emptied for the counts below to be
        // those of one case.
        boxes.shown.clear();
        boxes.beeps = 0;
        const std::optional<SchemeSaveFault> fault = CheckSchemeBeforeSave(QString::fromLatin1(c.code), c.scheme);
        if (!c.message) {
            EXPECT_FALSE(fault);
            EXPECT_TRUE(boxes.shown.empty());
            continue;
        }
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->kind, c.kind);
        EXPECT_EQ(fault->row, c.row);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(boxes.shown[0].style, 48);
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Errore"));
        EXPECT_EQ(boxes.beeps, 1);
    }
}

TEST_F(AutoEntrySchemes, SchemesAreStoredReplacedListedAndDeletedByTheirCode)
{
    const AutoEntryScheme rent = scheme("Affitto", {{0, "Fitti passivi", "d"}, {2, "Banca", "a"}, {5, "", ""}});
    ASSERT_TRUE(SaveAutoEntryScheme(QStringLiteral("AFFITTO"), rent));
    ASSERT_TRUE(SaveAutoEntryScheme(QStringLiteral("11 BANCA"), scheme("Banca", {{0, "Banca", "d"}, {1, "Cassa", "a"}})));
    const QStringList stored = JournalFixture::dump(ArchiveDefs::AutoEntryTemplateArchive);
    // The dump has one leading line before the records, hence 3 for two schemes. "11 BANCA" sorts
    // before "AFFITTO", which puts the latter at index 2 although it was saved first.
    ASSERT_EQ(stored.size(), 3);
    // After the code and description come three fields for each row. Row 5 has neither account nor
    // side but still keeps its "agg5".
    EXPECT_EQ(stored[2], QStringLiteral("AFFITTO | Affitto | Fitti passivi | agg0 | d |  |  |  | Banca | agg2 | a |  |  |  |  |  |  |  "
                                        "| agg5 |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  | "))
        << stored[2].toStdString();

    const std::optional<AutoEntryScheme> found = FindAutoEntryScheme(QStringLiteral("AFFITTO"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->description, QStringLiteral("Affitto"));
    EXPECT_EQ(found->rows[2].account, QStringLiteral("Banca"));
    EXPECT_EQ(found->rows[2].side, QStringLiteral("a"));
    // The lookup wants the whole code: a prefix of a stored one finds nothing.
    EXPECT_FALSE(FindAutoEntryScheme(QStringLiteral("AFFIT")));
    EXPECT_FALSE(FindAutoEntryScheme(QString()));
    EXPECT_EQ(AutoEntrySchemeCodes(), (QStringList{QStringLiteral("11 BANCA"), QStringLiteral("AFFITTO")}));

    // The same code again replaces the scheme without a question.
    ASSERT_TRUE(SaveAutoEntryScheme(QStringLiteral("AFFITTO"), scheme("Nuovo", {{1, "Cassa", "d"}})));
    // Row 0 held "Fitti passivi" and is now empty, so the new scheme replaces the old one whole
    // and isn't merged into it. It has no Avere row either: saving doesn't run the checks made
    // before a save.
    EXPECT_EQ(FindAutoEntryScheme(QStringLiteral("AFFITTO"))->rows[0].account, QString());
    EXPECT_EQ(AutoEntrySchemeCodes().size(), 2);

    EXPECT_TRUE(DeleteAutoEntryScheme(QStringLiteral("AFFITTO")));
    EXPECT_EQ(AutoEntrySchemeCodes(), QStringList{QStringLiteral("11 BANCA")});
    // Nothing has been reported so far, so the single box expected below comes from the second
    // delete.
    EXPECT_TRUE(boxes.shown.empty());

    // A scheme another workstation deleted meanwhile: the delete is reported and answers false.
    EXPECT_FALSE(DeleteAutoEntryScheme(QStringLiteral("AFFITTO")));
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The leading space makes the whole last number match, not merely its final digits.
    EXPECT_TRUE(boxes.shown[0].text.endsWith(QStringLiteral(" 2750"))) << boxes.shown[0].text.toStdString();
    EXPECT_EQ(AutoEntrySchemeCodes(), QStringList{QStringLiteral("11 BANCA")});
}

TEST_F(AutoEntrySchemes, AFailedWriteIsReportedAtItsPosition)
{
    FaultyDisk disk;
    disk.setFull(true);
    EXPECT_FALSE(SaveAutoEntryScheme(QStringLiteral("AFFITTO"), scheme("Affitto", {{0, "Cassa", "d"}})));
    // The disk has room again before the list of codes is read below.
    disk.setFull(false);
    // Fatal on failure, because back() on an empty container is undefined.
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_TRUE(boxes.shown.back().text.endsWith(QStringLiteral(" 275"))) << boxes.shown.back().text.toStdString();
    EXPECT_TRUE(AutoEntrySchemeCodes().isEmpty());
}

// A scheme that can't be read (damaged on disk) ends the list of codes there, as any failure does.
TEST_F(AutoEntrySchemes, TheListOfCodesEndsAtAReadThatFails)
{
    // One code on each side of the damaged one: "A" shows that the list starts, "C" that it
    // doesn't resume.
    for (const char* code : {"A", "B", "C"})
        ASSERT_TRUE(SaveAutoEntryScheme(QString::fromLatin1(code), scheme("", {{0, "Cassa", "d"}})));
    const QString file = archive_files::filePath(ArchiveFullName(ArchiveDefs::AutoEntryTemplateArchive), archive_files::DataExt);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    // Only the data is overwritten; the row and its key stay, so the listing still comes to "B".
    // An UPDATE that matches no row also returns SQLITE_OK, so it is the missing codes below that
    // show the damage was done.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE records SET data = x'00' WHERE pk = 'B'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    EXPECT_EQ(AutoEntrySchemeCodes(), QStringList{QStringLiteral("A")});
    // Unlike a failed save or delete, the shortened list comes without a message.
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
