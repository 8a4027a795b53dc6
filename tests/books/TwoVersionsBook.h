#pragma once

#include "EarlierVersionWorkstation.h"
#include "JournalBookLateLines.h"

#include "core/archives/ArchiveCatalog.h"
#include "journal/GenericEntry.h"
#include "journal/JournalPosting.h"

#include <optional>

// The books of company "AB", year 2011, carried on by this version, through its own procedures, and
// by a workstation still on the earlier version (EarlierVersionWorkstation): a chart to post to,
// the journal, its typed rows, and the journal book never printed.
class TwoVersionsBook : public JournalBookFixture {
public:
    static constexpr JournalPostingPositions Positions{223, {224, 225}, 226, 227, {228, 229}, 230, 231, 232, 458, 460, 462, 461, 463};

    // This version's entry of two lines dated `date` ("dd/mm/yyyy"): `amount` in debit of "Conto
    // 00101", in credit of "Conto 00103"; or of three: `amount` in debit of "Conto 00101" and of
    // "Conto 00102", twice the amount in credit of "Conto 00103", the lines' own words "a", "b", "c".
    static EntryDraft entry(const QString& date, const QString& description, double amount, int lineCount = 2)
    {
        EntryDraft draft;
        draft.registrationDate = draft.documentDate = date;
        draft.description = description;
        if (lineCount == 3)
            draft.lines = {{QStringLiteral("Conto 00101"), QStringLiteral("a"), Money::fromDouble(amount), {}},
                           {QStringLiteral("Conto 00102"), QStringLiteral("b"), Money::fromDouble(amount), {}},
                           {QStringLiteral("Conto 00103"), QStringLiteral("c"), {}, Money::fromDouble(2 * amount)}};
        else
            draft.lines = {{QStringLiteral("Conto 00101"), {}, Money::fromDouble(amount), {}},
                           {QStringLiteral("Conto 00103"), {}, {}, Money::fromDouble(amount)}};
        draft.rows = GenericEntryRows(draft.lines);
        return draft;
    }
    // Posted by this version: its number, 0 when it was not posted.
    static int post(const QString& date, const QString& description, double amount, int lineCount = 2)
    {
        const std::optional<PostedEntry> posted = PostJournalEntry(entry(date, description, amount, lineCount), Positions);
        return posted ? posted->entryNumber.toInt() : 0;
    }
    // Entry `number` revised by this version into `lineCount` lines, its date kept: the new entry's
    // number, 0 when it was not revised.
    static int revise(int number, const QString& description, double amount, int lineCount = 2)
    {
        const std::optional<LoadedEntry> loaded = LoadJournalEntry(QString::number(number), Positions);
        if (!loaded)
            return 0;
        const QString& ymd = loaded->lines.front().second.RegistrationDate;
        const QString date = ymd.mid(6, 2) + u'/' + ymd.mid(4, 2) + u'/' + ymd.left(4);
        const std::optional<PostedEntry> posted = ReplaceJournalEntry(*loaded, entry(date, description, amount, lineCount), Positions);
        return posted ? posted->entryNumber.toInt() : 0;
    }
    static bool remove(int number)
    {
        const std::optional<LoadedEntry> loaded = LoadJournalEntry(QString::number(number), Positions);
        return loaded && RemoveJournalEntry(*loaded, Positions);
    }

protected:
    // The books as SetUp leaves them, for the next case of a test.
    void freshBooks()
    {
        clearJournal();
        setCounters(0, "", 0);
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("mc"), 0));
    }
    void SetUp() override
    {
        JournalBookFixture::SetUp();
        ASSERT_TRUE(ChosenCompany::putPostingChart());
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::EntryRowArchive), ArchiveDefs::EntryRowArchive), 0);
    }
};
