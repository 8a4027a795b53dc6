// The journal posting engine: what a posting, a replacement and a removal write, and what they
// refuse.
#include "JournalFixture.h"

#include "core/archives/ArchiveCatalog.h"
#include "core/counters/CounterKeys.h"
#include "core/isam/ArchiveFiles.h"
#include "core/text/SignPositionText.h"
#include "support/LostTypedRows.h"

#include <functional>

namespace {

using JournalPosting = JournalFixture;

// Zero and positive numbers get a blank where a minus would stand, so 12.5 gives " 12.5" while -3
// gives "-3". The typed rows store their numbers and their keys in this form.
TEST(SignedNumberText, KeepsASignPositionAndNoTrailingZeros)
{
    // 0.1 + 0.2 is slightly more than 0.3 as a double, so the text has to come from a rounded
    // value. 1e14 must be written out in digits, without an exponent.
    const std::pair<double, const char*> cases[] = {{0, " 0"}, {12.5, " 12.5"}, {-3, "-3"}, {1234.56, " 1234.56"},
                                                    {0.1 + 0.2, " 0.3"}, {-0.05, "-0.05"}, {1e14, " 100000000000000"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(SignedNumberText(value), QLatin1String(text)) << value;
}

// The expected texts spell out whole records member by member, so a member left unwritten, moved
// or filled from elsewhere shows up as a difference in the dump.
TEST_F(JournalPosting, WritesEveryMemberOfTheLinesAndRows)
{
    EntryDraft entry = fourLines(250, 12.5);
    entry.lines[0].accountName = QStringLiteral("Conto 00123");
    // The negative credit keeps its sign on the credit side and does not turn into a debit. With
    // the fifth line the entry still balances: 250 + 12.5 on the debit side, 250 - 3 + 15.5 on the
    // credit side, both 262.5.
    entry.lines[3].credit = Money::fromDouble(-3);
    entry.lines.push_back({QStringLiteral("Conto 00104"), QStringLiteral("x"), {}, Money::fromDouble(15.5)});
    // The rows are made from the lines, so they have to be made again after each change to the
    // lines. Otherwise the typed rows would still describe the four original ones.
    entry.rows = GenericEntryRows(entry.lines);
    // The write buffer of the journal is shared by whoever writes to it. Neither "7" nor "z" may
    // appear in the lines expected below, so the posting has to start each record from clean
    // members.
    JournalArchive.Write.VatRegister = QStringLiteral("7");  // a leftover of another window
    JournalArchive.Write.Reserved16 = QStringLiteral("z");
    const auto posted = PostJournalEntry(entry, Positions);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->entryNumber, QStringLiteral("1"));
    // Line keys are eight digits padded with zeros, while row keys are signed number texts with a
    // leading blank.
    EXPECT_EQ(posted->lineKeys, (std::vector<QString>{"00000001", "00000002", "00000003", "00000004", "00000005"}));
    EXPECT_EQ(posted->rowKeys, (std::vector<QString>{" 1", " 2", " 3", " 4", " 5"}));
    const QStringList lines = dump(ArchiveDefs::JournalArchive);
    // The dump opens with a header, so five records give six texts and record n stands at index n.
    ASSERT_EQ(lines.size(), 6);
    // The description is the entry's text, a blank and the line's own words. The later members are
    // joined from earlier ones: 00123 + 20110315 + 000007, then account and date, then date and
    // number.
    EXPECT_EQ(lines[1], QStringLiteral("00000001 | 20110315 | 000007 | 20110315 |  | 00123 | 250 | 0 | 1 | Giroconto gen | "
                                       "0012320110315000007 | 0012320110315 | 20110315000007 | mg |  | 0 | "));
    // This line has no words of its own, yet the joining blank stays: the description is
    // "Giroconto " with a blank at its end.
    EXPECT_EQ(lines[2], QStringLiteral("00000002 | 20110315 | 000007 | 20110315 |  | 00102 | 12.5 | 0 | 1 | Giroconto  | "
                                       "0010220110315000007 | 0010220110315 | 20110315000007 | mg |  | 0 | "));
    const QStringList rows = dump(ArchiveDefs::EntryRowArchive);
    ASSERT_EQ(rows.size(), 6);
    // Two blanks before 250 are one from the separator and one from the sign position. In the
    // fourth row the minus takes that second place.
    EXPECT_EQ(rows[1], QStringLiteral(" 1 | 1 | Conto 00123 | gen |  250 |  0"));
    EXPECT_EQ(rows[2], QStringLiteral(" 2 | 1 | Conto 00102 |  |  12.5 |  0"));
    EXPECT_EQ(rows[4], QStringLiteral(" 4 | 1 | Conto 00104 |  |  0 | -3"));
    // Both counters hold the last number given out, here 5 for five lines and five rows.
    EXPECT_EQ(ChosenCompany::counterValue("mc"), 5);
    EXPECT_EQ(ChosenCompany::counterValue("dati"), 5);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(JournalPosting, PostsToTheAccountItsMastroAndItsConto)
{
    // The two debit accounts collect 100 + 10 and 40 + 4, and the two accounts above them collect
    // the sum, 154. The credit side mirrors this with its own pair above.
    ASSERT_TRUE(PostJournalEntry(fourLines(100, 40), Positions));
    ASSERT_TRUE(PostJournalEntry(fourLines(10, 4), Positions));
    const std::pair<const char*, std::pair<double, double>> expected[] = {
        {"00101", {110, 0}}, {"00102", {44, 0}}, {"00103", {0, 110}}, {"00104", {0, 44}},
        {"00010", {154, 0}}, {"00001", {154, 0}}, {"00020", {0, 154}}, {"00002", {0, 154}}};
    // In each pair the debit total comes first and the credit total second.
    for (const auto& [code, sums] : expected)
        EXPECT_EQ(progressives(QLatin1String(code)), sums) << code;
}

// A key another copy took outside the counter moves the lines on; the entry is numbered after its
// first line, never after the taken one.
TEST_F(JournalPosting, SkipsATakenKey)
{
    // The foreign lines carry entry number 1, the number the new entry would get if it were named
    // after the first key tried. Loading it would then bring in these lines too.
    JournalLineRecord foreign;
    foreign.EntryNumber = QStringLiteral("1");
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, JournalArchive.Handle), 0);
    ASSERT_EQ(VmxPut(JournalArchive.Handle, EightDigitKey(1), foreign, WriteMode::Insert), 0);
    ASSERT_EQ(VmxPut(JournalArchive.Handle, EightDigitKey(3), foreign, WriteMode::Insert), 0);
    const auto posted = PostJournalEntry(fourLines(), Positions);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->entryNumber, QStringLiteral("2"));
    // Key 1 is taken, so the first line goes to 2; key 3 is taken, so the second goes to 4, and
    // the rest follow on. The keys of one entry may therefore have gaps.
    EXPECT_EQ(posted->lineKeys, (std::vector<QString>{"00000002", "00000004", "00000005", "00000006"}));
    const auto loaded = LoadJournalEntry(QStringLiteral("2"), Positions);
    ASSERT_TRUE(loaded);
    // Exactly four lines come back, so neither foreign line was mistaken for part of entry 2.
    EXPECT_EQ(loaded->lines.size(), 4u);
    EXPECT_EQ(loaded->rows.size(), 4u);
}

// The journal and the typed rows stay open from posting to posting (an open would write a lost
// definition file anew); files another copy made anew since are opened again, and the posting
// goes to them, never to the files they replaced.
TEST_F(JournalPosting, KeepsTheJournalOpenUntilItsFilesAreMadeAnew)
{
    ASSERT_TRUE(PostJournalEntry(fourLines(), Positions));
    const QString journal = ArchiveFullName(ArchiveDefs::JournalArchive);
    const QString definition = archive_files::filePath(journal, archive_files::DefinitionExt);
    // The missing file serves as a detector: opening the journal again would write it anew, so its
    // absence after the next posting and load shows that the open handle was used.
    ASSERT_TRUE(QFile::remove(definition));
    ASSERT_TRUE(PostJournalEntry(fourLines(), Positions));
    // The first posting took keys 1 to 4, so the second entry is number 5.
    ASSERT_TRUE(LoadJournalEntry(QStringLiteral("5"), Positions));
    EXPECT_FALSE(QFile::exists(definition)) << "the journal was opened again";
    EXPECT_EQ(dump(ArchiveDefs::JournalArchive).size(), 9);

    // The journal made anew is empty, but the counter is not kept in it. The next keys are
    // therefore 9 to 12, and the dump holds the header and these four lines only.
    ASSERT_EQ(CreateArchive(journal, ArchiveDefs::JournalArchive), 0);
    const auto posted = PostJournalEntry(fourLines(), Positions);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->lineKeys, (std::vector<QString>{"00000009", "00000010", "00000011", "00000012"}));
    EXPECT_EQ(dump(ArchiveDefs::JournalArchive).size(), 5);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(JournalPosting, OneLineAndAHundredLines)
{
    for (int count : {1, 100}) {
        EntryDraft entry = fourLines();
        entry.lines.clear();
        // The accounts run round 00101 to 00104 and line i is worth i + 1 cents. There are only
        // debits, so the posting is expected to accept an entry whose two sides differ.
        for (int i = 0; i < count; ++i)
            entry.lines.push_back({QStringLiteral("Conto 0010%1").arg(1 + i % 4), QString::number(i), Money::fromCents(i + 1), {}});
        entry.rows = GenericEntryRows(entry.lines);
        const auto posted = PostJournalEntry(entry, Positions);
        ASSERT_TRUE(posted) << count;
        ASSERT_EQ(posted->lineKeys.size(), std::size_t(count));
        EXPECT_EQ(posted->rowKeys.size(), std::size_t(count));
        const auto loaded = LoadJournalEntry(posted->entryNumber, Positions);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->lines.size(), std::size_t(count));
        EXPECT_EQ(loaded->rows.size(), std::size_t(count));
        // The last line has the largest amount, count cents, so this holds only if the lines come
        // back in the order they were typed.
        EXPECT_EQ(GenericEntryOfLoaded(*loaded).lines.back().debit, Money::fromCents(count));
    }
    // One line and then a hundred were posted, which brings the counter to 101.
    EXPECT_EQ(ChosenCompany::counterValue("mc"), 101);
}

TEST_F(JournalPosting, ALoadedEntryShowsItsHeaderAndRowsAgain)
{
    struct Case {
        const char* number;
        const char* firstRowWords;
        const char* shownNumber;
    };
    // An empty document number and one of zeros only are both shown as empty: zero stands for no
    // number. A real number comes back without padding, "12" as "12".
    for (const Case& c : {Case{"12", "gen", "12"}, Case{"", "", ""}, Case{"000000", "", ""}}) {
        EntryDraft entry = fourLines(250, 12.5);
        entry.documentNumber = QLatin1String(c.number);
        // This date differs from the registration date, so a mix-up of the two would be seen
        // below.
        entry.documentDate = QStringLiteral("01/02/2011");
        entry.lines[0].description = QLatin1String(c.firstRowWords);
        entry.rows = GenericEntryRows(entry.lines);
        const auto posted = PostJournalEntry(entry, Positions);
        ASSERT_TRUE(posted);
        const auto loaded = LoadJournalEntry(posted->entryNumber, Positions);
        ASSERT_TRUE(loaded);
        const EntryDraft shown = GenericEntryOfLoaded(*loaded);
        EXPECT_EQ(shown.registrationDate, QStringLiteral("15/03/2011"));
        EXPECT_EQ(shown.documentDate, QStringLiteral("01/02/2011"));
        EXPECT_EQ(shown.documentNumber, QLatin1String(c.shownNumber));
        // The journal lines hold the entry's text and the line's words joined, so loading has to
        // part them again, also when the first line has no words.
        EXPECT_EQ(shown.description, QStringLiteral("Giroconto"));
        ASSERT_EQ(shown.lines.size(), 4u);
        EXPECT_EQ(shown.lines[1].debit, Money::fromDouble(12.5));
        EXPECT_EQ(shown.lines[3].credit, Money::fromDouble(12.5));
        EXPECT_EQ(shown.lines[0].description, QLatin1String(c.firstRowWords));
    }
    // The entry that is not there was revised or removed by another copy since it was listed: said
    // in words, not as an archive status.
    EXPECT_FALSE(LoadJournalEntry(QStringLiteral("999"), Positions));
    EXPECT_EQ(boxes.texts(), QStringList{EntryGoneSinceListedText(QStringLiteral("999"))});
}

// The typed row `index` of entry `entryNumber`, changed as a damaged archive may hold it.
void changeTypedRow(const QString& entryNumber, int index, const std::function<void(EntryRowRecord&)>& change)
{
    // The rows are reached through a handle of this function's own, closed at the end, so the
    // handles the engine keeps open are left as they are.
    ArchiveHandle rows = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::EntryRowArchive), 0, 3, rows), 0);
    EntryRowRecord row;
    QString indexKey, key;
    // Index 1 is searched by entry number. The equal read lands on the first row of the entry, and
    // key receives the primary key needed to write the row back.
    ASSERT_EQ(VmxGet(rows, 1, ReadMode::Equal, entryNumber, indexKey, key, row), 0);
    // Each further read moves one row along the index without checking the entry number, so index
    // must be below the entry's row count or a row of another entry would be changed.
    for (int i = 0; i < index; ++i)
        ASSERT_EQ(VmxGet(rows, 1, ReadMode::Next, QString(), indexKey, key, row), 0);
    change(row);
    ASSERT_EQ(VmxPut(rows, key, row, WriteMode::Replace), 0);
    VmxClose(rows);
}

// Typed rows that no longer post the entry's journal lines, lost whole or in part or changed, would
// have a revision replace the entry by another: the entry is shown as its lines hold it, each
// account named from the chart and each line's own words after the description, and confirmed as
// shown it stays whole, lines and balances.
TEST_F(JournalPosting, AnEntryWhoseTypedRowsNoLongerPostItsLinesIsShownFromTheLines)
{
    struct Case {
        const char* what;
        std::function<void(const QString&)> damage;
    };
    // The entry has debits of 250 and 12.5 and equal credits. The changes turn the second row's
    // 12.5 into 13 and move the fourth row from 00104 to 00103, so the rows alone would describe
    // another entry.
    const Case cases[] = {
        {"every row lost", [](const QString& entry) { ASSERT_TRUE(DropTypedRows(entry)); }},
        {"the rows from the third on lost", [](const QString& entry) { ASSERT_TRUE(DropTypedRows(entry, 2)); }},
        {"a row's amount changed", [](const QString& entry) { changeTypedRow(entry, 1, [](EntryRowRecord& row) { row.VatCodeOrDebit = QStringLiteral(" 13"); }); }},
        {"a row's account changed",
         [](const QString& entry) { changeTypedRow(entry, 3, [](EntryRowRecord& row) { row.AccountName = QStringLiteral("Conto 00103"); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EntryDraft entry = fourLines(250, 12.5);
        // The blank inside the description makes parting it from a line's words harder: "Giro
        // conto fatt 12" must give "Giro conto" and "fatt 12", which neither the first nor the
        // last blank does.
        entry.description = QStringLiteral("Giro conto");
        entry.lines[2].description = QStringLiteral("fatt 12");
        entry.rows = GenericEntryRows(entry.lines);
        const auto posted = PostJournalEntry(entry, Positions);
        ASSERT_TRUE(posted);
        // A failed assertion inside the damage function only leaves that function, so it is
        // checked here before going on with an undamaged entry.
        ASSERT_NO_FATAL_FAILURE(c.damage(posted->entryNumber));
        const auto loaded = LoadJournalEntry(posted->entryNumber, Positions);
        ASSERT_TRUE(loaded);
        const EntryDraft shown = GenericEntryOfLoaded(*loaded);
        EXPECT_EQ(shown.description, entry.description);
        ASSERT_EQ(shown.lines.size(), entry.lines.size());
        for (std::size_t i = 0; i < entry.lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(shown.lines[i].accountName, entry.lines[i].accountName);
            EXPECT_EQ(shown.lines[i].description, entry.lines[i].description);
            EXPECT_EQ(shown.lines[i].debit, entry.lines[i].debit);
            EXPECT_EQ(shown.lines[i].credit, entry.lines[i].credit);
        }

        // The revision takes the old amounts off the accounts and puts the shown ones on. An
        // unchanged chart proves that both are the same amounts on the same accounts.
        const QStringList chart = dump(ArchiveDefs::AccountArchive);
        const auto revised = ReplaceJournalEntry(*loaded, shown, Positions);
        ASSERT_TRUE(revised);
        EXPECT_EQ(dump(ArchiveDefs::AccountArchive), chart);
        // A revised entry gets a new number, so it is read back under that one. Its line keys are
        // new as well, which is why only the contents are compared.
        const auto reloaded = LoadJournalEntry(revised->entryNumber, Positions);
        ASSERT_TRUE(reloaded);
        ASSERT_EQ(reloaded->lines.size(), loaded->lines.size());
        for (std::size_t i = 0; i < loaded->lines.size(); ++i) {
            const JournalLineRecord& before = loaded->lines[i].second;
            const JournalLineRecord& after = reloaded->lines[i].second;
            EXPECT_EQ(after.AccountCode, before.AccountCode) << i;
            EXPECT_EQ(after.Debit, before.Debit) << i;
            EXPECT_EQ(after.Credit, before.Credit) << i;
            EXPECT_EQ(after.Description, entry.description + u' ' + entry.lines[i].description) << i;
        }
    }
    EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(u'\n').toStdString();
}

TEST_F(JournalPosting, AReplacementTakesTheOldEntryOffAndPostsTheNewOne)
{
    // The two postings take keys 1 to 4 and 5 to 8, so they are entries 1 and 5, and the
    // replacement starts at 9.
    ASSERT_TRUE(PostJournalEntry(fourLines(100, 40), Positions));
    ASSERT_TRUE(PostJournalEntry(fourLines(1, 1), Positions));
    const auto loaded = LoadJournalEntry(QStringLiteral("1"), Positions);
    ASSERT_TRUE(loaded);
    EntryDraft corrected = GenericEntryOfLoaded(*loaded);
    corrected.lines[0].debit = Money::fromDouble(70);
    corrected.lines[2].credit = Money::fromDouble(70);
    // The loaded rows still say 100, so they are made again to match the corrected 70.
    corrected.rows = GenericEntryRows(corrected.lines);
    const auto posted = ReplaceJournalEntry(*loaded, corrected, Positions);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->entryNumber, QStringLiteral("9"));
    EXPECT_FALSE(LoadJournalEntry(QStringLiteral("1"), Positions));
    // The corrected 70 plus 1 from the second entry make 71. The account above adds the other
    // debits too: 70 + 40 + 1 + 1 = 112.
    EXPECT_EQ(progressives(QStringLiteral("00101")), std::pair(71.0, 0.0));
    EXPECT_EQ(progressives(QStringLiteral("00103")), std::pair(0.0, 71.0));
    EXPECT_EQ(progressives(QStringLiteral("00001")), std::pair(112.0, 0.0));
    EXPECT_EQ(progressives(QStringLiteral("00002")), std::pair(0.0, 112.0));
    EXPECT_EQ(dump(ArchiveDefs::JournalArchive).size(), 9);  // header and entries 5 and 9
    // The old typed rows stay under the old number, as the revision always kept them.
    EXPECT_EQ(dump(ArchiveDefs::EntryRowArchive).size(), 13);
}

// A replacement that would register nothing (no line, or no line with an amount) is refused
// before anything is opened or locked: the entry stays whole, and a removal still takes it off.
TEST_F(JournalPosting, AReplacementWithNothingToRegisterLeavesTheEntry)
{
    // The state before any posting is kept for the end of the test, where the removal has to bring
    // journal and chart back to it.
    const QStringList unposted = dump(ArchiveDefs::JournalArchive) + dump(ArchiveDefs::AccountArchive);
    ASSERT_TRUE(PostJournalEntry(fourLines(), Positions));
    const auto loaded = LoadJournalEntry(QStringLiteral("1"), Positions);
    ASSERT_TRUE(loaded);
    EntryDraft noLine = GenericEntryOfLoaded(*loaded);
    noLine.lines.clear();
    noLine.rows.clear();
    // This draft keeps its lines and loses only their amounts, so counting lines is not enough to
    // tell that there is nothing to register.
    EntryDraft noAmount = GenericEntryOfLoaded(*loaded);
    for (EntryDraftLine& line : noAmount.lines)
        line.debit = line.credit = Money();
    const QStringList posted = dumps();
    for (const EntryDraft& nothing : {noLine, noAmount}) {
        boxes.shown.clear();
        EXPECT_FALSE(ReplaceJournalEntry(*loaded, nothing, Positions));
        EXPECT_EQ(dumps(), posted);
        EXPECT_TRUE(RefusedAsNothingToRegister(boxes));
    }
    // The removal works from the copy loaded before the two refusals, so it succeeds only if they
    // left the stored entry as it was.
    EXPECT_TRUE(RemoveJournalEntry(*loaded, Positions));
    EXPECT_EQ(dump(ArchiveDefs::JournalArchive) + dump(ArchiveDefs::AccountArchive), unposted);
}

TEST_F(JournalPosting, ARemovalTakesTheEntryOffTheBooks)
{
    const QStringList before = dumps();
    ASSERT_TRUE(PostJournalEntry(fourLines(1, 1), Positions));
    // The smaller entry is already in the books at this point, so the comparison below also shows
    // that removing entry 5 leaves entry 1 and its balances alone.
    const QStringList journalBefore = dump(ArchiveDefs::JournalArchive);
    const QStringList chartBefore = dump(ArchiveDefs::AccountArchive);
    ASSERT_TRUE(PostJournalEntry(fourLines(100, 40), Positions));
    const auto loaded = LoadJournalEntry(QStringLiteral("5"), Positions);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(RemoveJournalEntry(*loaded, Positions));
    EXPECT_EQ(dump(ArchiveDefs::JournalArchive), journalBefore);
    EXPECT_EQ(dump(ArchiveDefs::AccountArchive), chartBefore);
    EXPECT_TRUE(boxes.shown.empty());
}

// What another copy did between the load and the confirmation refuses the replacement or the
// removal with a message, and nothing is written.
TEST_F(JournalPosting, AnEntryChangedOrRemovedMeanwhileIsLeftAlone)
{
    ASSERT_TRUE(PostJournalEntry(fourLines(), Positions));
    const auto loaded = LoadJournalEntry(QStringLiteral("1"), Positions);
    ASSERT_TRUE(loaded);
    // The two changes run one after the other on the same entry. The second loads it afresh,
    // because the first has made the earlier copy out of date and a removal with it would be
    // refused.
    const std::function<void()> meanwhile[] = {
        [&] {  // another copy revised an amount
            ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, JournalArchive.Handle), 0);
            JournalLineRecord line = loaded->lines[1].second;
            line.Debit = 41;
            ASSERT_EQ(VmxPut(JournalArchive.Handle, loaded->lines[1].first, line, WriteMode::Replace), 0);
        },
        [&] {  // another copy removed it
            const auto current = LoadJournalEntry(QStringLiteral("1"), Positions);
            ASSERT_TRUE(current);
            ASSERT_TRUE(RemoveJournalEntry(*current, Positions));
        },
    };
    for (const auto& change : meanwhile) {
        change();
        // The dumps are taken after the other copy's change, so any difference later comes from
        // the refused replacement or removal.
        const QStringList before = dumps();
        for (int attempt = 0; attempt < 2; ++attempt) {
            boxes.shown.clear();
            if (attempt == 0)
                EXPECT_FALSE(ReplaceJournalEntry(*loaded, GenericEntryOfLoaded(*loaded), Positions));
            else
                EXPECT_FALSE(RemoveJournalEntry(*loaded, Positions));
            EXPECT_EQ(dumps(), before);
            ASSERT_EQ(boxes.shown.size(), 1u);
            // The same opening words serve both cases, the entry changed and the entry gone.
            EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Il movimento n. 1 è stato modificato o eliminato")));
        }
    }
}

// The mark a definitive print of the journal book leaves in its lines, made by another copy between
// the load and the confirmation, changes nothing of the entry: the revision goes through.
TEST_F(JournalPosting, AnEntryPrintedForGoodMeanwhileIsStillRevised)
{
    ASSERT_TRUE(PostJournalEntry(fourLines(), Positions));
    const auto loaded = LoadJournalEntry(QStringLiteral("1"), Positions);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, JournalArchive.Handle), 0);
    int number = 0;
    for (const auto& [key, loadedLine] : loaded->lines) {
        JournalLineRecord line = loadedLine;
        // The counter is padded to two digits, so the first line gets 201103310000001 and the
        // second the same ending in 02. The other members stay as loaded, so the comparison with
        // the stored lines has to leave this one out.
        line.Reserved16 = QStringLiteral("2011033100000%1").arg(++number, 2, 10, QChar(u'0'));
        ASSERT_EQ(VmxPut(JournalArchive.Handle, key, line, WriteMode::Replace), 0);
    }
    boxes.shown.clear();
    EXPECT_TRUE(ReplaceJournalEntry(*loaded, GenericEntryOfLoaded(*loaded), Positions));
    EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(u'|').toStdString();
}

TEST_F(JournalPosting, AnAccountNoLongerInTheChartRefusesTheEntry)
{
    AccountRecord account;
    QString ik, pk;
    ASSERT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, QStringLiteral("00103"), ik, pk, account), 0);
    // The code 00103 stays in the chart and only its name changes. The draft names its accounts by
    // their names, so "Conto 00103" no longer leads to any account.
    account.Name = QStringLiteral("Banca");
    ASSERT_EQ(VmxPut(AccountArchive.Handle, pk, account, WriteMode::Replace), 0);
    // The dumps include the new name, so they compare only what the refused posting might have
    // written.
    const QStringList before = dumps();
    EXPECT_FALSE(PostJournalEntry(fourLines(), Positions));
    EXPECT_EQ(dumps(), before);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Un conto (Conto 00103) non risulta più registrato nel piano dei conti"));
    EXPECT_EQ(boxes.shown[0].style, 48);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Errore"));
}

// A document's own test under the lock and its own records belong to the same posting.
TEST_F(JournalPosting, TheStepsOfADocumentAreOfTheSamePosting)
{
    const QStringList before = dumps();
    EntryPostingSteps refuses;
    // A false answer from this step refuses the posting before the document adds anything of its
    // own.
    refuses.checkUnderLock = [] { return false; };
    EXPECT_FALSE(PostJournalEntry(fourLines(), Positions, refuses));
    EntryPostingSteps failsLate;
    QString seen;
    // This step runs once the entry has its number and keys, so it can refer to them in its own
    // records. Its false answer still undoes the lines and rows already written.
    failsLate.addRecords = [&](const PostedEntry& posted) {
        seen = posted.entryNumber + u'/' + QString::number(posted.lineKeys.size()) + u'/' + QString::number(posted.rowKeys.size());
        return false;
    };
    EXPECT_FALSE(PostJournalEntry(fourLines(), Positions, failsLate));
    EXPECT_EQ(seen, QStringLiteral("1/4/4"));
    EXPECT_EQ(dumps(), before);

    // The entry is number 1 again, so the failed attempts did not use up any line numbers.
    ASSERT_TRUE(PostJournalEntry(fourLines(), Positions));
    const auto loaded = LoadJournalEntry(QStringLiteral("1"), Positions);
    EntryPostingSteps keepsIt;
    // The step gets the entry being removed and answers false for number 1, which must keep the
    // whole entry in the books, balances included.
    keepsIt.removeAddedRecords = [](const LoadedEntry& old) { return old.entryNumber != QStringLiteral("1"); };
    const QStringList posted = dumps();
    EXPECT_FALSE(RemoveJournalEntry(*loaded, Positions, keepsIt));
    EXPECT_EQ(dumps(), posted);
}

} // namespace
