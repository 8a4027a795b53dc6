// An entry registered from a causal scheme: its checks in their order, each refusing before
// anything is written, and its posting as a generic entry through the journal posting engine.
#include "JournalFixture.h"

#include "core/entry/EntryRowCheck.h"
#include "journal/SchemeEntry.h"
#include "support/FaultyDisk.h"

namespace {

// Each test builds a typed entry from a short list of rows, hands it to PostSchemeEntry and
// compares what the call returned with the archive dumps and the message boxes. The posting may
// change the entry it is given, so tests pass a named, modifiable one. Tests that expect nothing
// written take the dumps before the call and compare them afterwards. The working year is 2011, so
// a date in 2012 is refused.
class SchemeEntryPosting : public JournalFixture {
protected:
    // `row` is the position in the entry's rows, not a running count, so a test can leave gaps
    // between filled rows.
    struct Row {
        int row;
        const char* account;
        double debit;
        double credit;
    };
    static SchemeEntry entry(std::initializer_list<Row> rows, const char* registered = "15/03/2011", const char* document = "")
    {
        SchemeEntry made;
        made.registrationDate = QString::fromLatin1(registered);
        made.documentNumber = QStringLiteral("7");
        made.documentDate = QString::fromLatin1(document);
        made.description = QStringLiteral("Affitto");
        // Rows not listed keep their default state. Only row 0 gets the note "gen", which is why
        // its journal line reads "Affitto gen" while the others end in "Affitto" and a blank.
        for (const Row& r : rows)
            made.rows[std::size_t(r.row)] = {QString::fromLatin1(r.account), r.row == 0 ? QStringLiteral("gen") : QString(), r.debit, r.credit};
        return made;
    }
};

TEST_F(SchemeEntryPosting, EachShownRowIsALineOfOneGenericEntry)
{
    // Positions 0, 3 and 13 leave gaps, yet the lines below are numbered 1, 2, 3. The entry
    // balances as 100 against 60 + 40.
    SchemeEntry typed = entry({{0, "Conto 00101", 100, 0}, {3, "Conto 00103", 0, 60}, {13, "Conto 00104", 0, 40}});
    const std::optional<PostedEntry> posted = PostSchemeEntry(typed);
    ASSERT_TRUE(posted);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(posted->entryNumber, QStringLiteral("1"));
    EXPECT_EQ(typed.documentDate, QStringLiteral("15/03/2011"));  // an empty document date is the registration date
    // mid(1) drops the dump's heading. The typed number "7" is stored as 000007, and the longest
    // key joins account, date and number: 00101, 20110315, 000007.
    EXPECT_EQ(dump(ArchiveDefs::JournalArchive).mid(1),
              (QStringList{
                  "00000001 | 20110315 | 000007 | 20110315 |  | 00101 | 100 | 0 | 1 | Affitto gen | 0010120110315000007 | 0010120110315 | 20110315000007 | mg |  | 0 | ",
                  "00000002 | 20110315 | 000007 | 20110315 |  | 00103 | 0 | 60 | 1 | Affitto  | 0010320110315000007 | 0010320110315 | 20110315000007 | mg |  | 0 | ",
                  "00000003 | 20110315 | 000007 | 20110315 |  | 00104 | 0 | 40 | 1 | Affitto  | 0010420110315000007 | 0010420110315 | 20110315000007 | mg |  | 0 | "}));
    EXPECT_EQ(dump(ArchiveDefs::EntryRowArchive).mid(1),
              (QStringList{" 1 | 1 | Conto 00101 | gen |  100 |  0", " 2 | 1 | Conto 00103 |  |  0 |  60", " 3 | 1 | Conto 00104 |  |  0 |  40"}));
    EXPECT_EQ(progressives(QStringLiteral("00101")), std::make_pair(100.0, 0.0));
    // No row names 00020. Its credit of 100 is the sum of the two credit rows, 60 + 40.
    EXPECT_EQ(progressives(QStringLiteral("00020")), std::make_pair(0.0, 100.0));
    // Both counters advance once per line, not once per entry: three lines make 3, while the entry
    // number is 1.
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("mc")), 3);
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("dati")), 3);
}

TEST_F(SchemeEntryPosting, EveryRefusalComesBeforeAnyWriteAndInItsOrder)
{
    const char* invalidDate = "La data inserita non è valida";
    struct Case {
        const char* what;
        SchemeEntry typed;
        const char* message;
        const char* title;
    };
    // Some cases carry two faults to pin the order: 30/02/2011 also has 100 against 99, and the
    // renamed account follows a row without an amount. Only the earlier check's message may
    // appear.
    const Case cases[] = {
        {"a registration date never typed", entry({{0, "Conto 00101", 100, 0}, {1, "Conto 00103", 0, 100}}, ""), invalidDate, "Errore"},
        {"the date mask left untouched", entry({{0, "Conto 00101", 100, 0}, {1, "Conto 00103", 0, 100}}, "__/__/2011"), invalidDate, "Errore"},
        {"a date of another year", entry({{0, "Conto 00101", 100, 0}, {1, "Conto 00103", 0, 100}}, "15/03/2012"), invalidDate, "Errore"},
        {"an impossible date, before the balance", entry({{0, "Conto 00101", 100, 0}, {1, "Conto 00103", 0, 99}}, "30/02/2011"), invalidDate,
         "Errore"},
        {"registered before the document", entry({{0, "Conto 00101", 100, 0}, {1, "Conto 00103", 0, 100}}, "15/03/2011", "16/03/2011"),
         "La data di registrazione è precedente alla data del documento", ""},
        {"an account renamed since, before the rows", entry({{0, "Conto 00101", 0, 0}, {1, "Conto vecchio", 0, 100}}),
         "Un conto (Conto vecchio) non risulta più registrato nel piano dei conti", "Errore"},
        {"a shown row without an amount", entry({{0, "Conto 00101", 100, 0}, {1, "Conto 00103", 0, 100}, {2, "Conto 00104", 0, 0}}),
         "E' STATO INSERITO UN CONTO MA NON L'IMPORTO", "Errore"},
        {"one cent of difference", entry({{0, "Conto 00101", 100, 0}, {1, "Conto 00103", 0, 99.99}}), "0,01", "SBILANCIO"},
        {"less than half a cent", entry({{0, "Conto 00101", 100.004, 0}, {1, "Conto 00103", 0, 100}}), "0,00", "SBILANCIO"},
    };
    const QStringList before = dumps();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.shown.clear();
        // The cases are const, and the posting needs an entry it can modify.
        SchemeEntry typed = c.typed;
        EXPECT_FALSE(PostSchemeEntry(typed));
        // This must stop the test on failure, because the next lines read the first box.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.shown[0].style, 48);
        EXPECT_EQ(boxes.shown[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(dumps(), before);
    }
    // A refusal is not logged as a report, unlike the failed write tested below.
    EXPECT_EQ(loggedReports(), 0);
}

// The fields take two decimals, so a difference below half a cent reaches the check only through
// the procedure: the generic entry's rule lets it pass, this one refuses it.
TEST_F(SchemeEntryPosting, TheTwoBalanceRulesSideBySide)
{
    SchemeEntry typed = entry({{0, "Conto 00101", 100.004, 0}, {1, "Conto 00103", 0, 100}});
    EXPECT_FALSE(PostSchemeEntry(typed));
    EXPECT_EQ(EntryRowsInError, -1);
    // The test fills none of these arrays itself, so this check relies on the rows the refused
    // posting left there and must follow it.
    EXPECT_EQ(CheckEntryRows(EntryRowAccounts, EntryRowDebits, EntryRowCredits, ImbalanceToTheCent), std::nullopt);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(SchemeEntryPosting, WithoutRowsNothingIsWritten)
{
    const QStringList before = dumps();
    SchemeEntry typed = entry({});
    const std::optional<PostedEntry> posted = PostSchemeEntry(typed);
    // An entry without rows succeeds with no line keys, so a returned value alone does not prove
    // that lines were written.
    ASSERT_TRUE(posted);
    EXPECT_TRUE(posted->lineKeys.empty());
    EXPECT_EQ(dumps(), before);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SchemeEntryPosting, AFailedWriteLeavesTheBooksAsTheyWere)
{
    const QStringList before = dumps();
    FaultyDisk disk;
    disk.setFull(true);
    SchemeEntry typed = entry({{0, "Conto 00101", 100, 0}, {1, "Conto 00103", 0, 100}});
    EXPECT_FALSE(PostSchemeEntry(typed));
    // The disk is freed before the dumps are compared, so that only the posting meets the fault.
    disk.setFull(false);
    EXPECT_EQ(dumps(), before);
    EXPECT_EQ(loggedReports(), 1);
}

} // namespace
