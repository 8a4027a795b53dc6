// A copy of the program that posts and revises generic entries through the journal posting
// engine, for the tests that kill copies of the program.
//
//   journal-worker DATA_DIR COPY COUNT [no-revisions] [DD/MM/YYYY]
//       posts COUNT four-line entries on "Conto 00101" to "Conto 00104" of company "AB", year
//       2011, dated 15/03/2011 or the date given, printing "P n" once entry n is committed; after
//       about one entry in three it revises that entry with other amounts and the description
//       "Revisione di n", printing "R n m" once the new entry m is committed; with
//       "no-revisions", it only posts. Exits with 2 when an operation fails, saying why on
//       standard error.
//   journal-worker DATA_DIR post|replace:N|remove:N KILL_AT
//       posts a new entry, replaces entry N or removes entry N, and ends itself with SIGKILL at
//       write, sync or file removal KILL_AT.
//   journal-worker DATA_DIR cancel:N ce
//       cancels the year-end entry N of that kind, answering Yes, and prints "C n" with the number
//       of its lines left in the books.
#include "core/RunValues.h"
#include "core/messages/ShowMessage.h"
#include "journal/EntryCancellation.h"
#include "journal/GenericEntry.h"
#include "journal/JournalPosting.h"
#include "support/WorkerCompany.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <unistd.h>

namespace {

constexpr JournalPostingPositions Positions{223, {224, 225}, 226, 227, {228, 229}, 230, 231, 232, 458, 460, 462, 461, 463};

QString EntryDate = QStringLiteral("15/03/2011");

EntryDraft entry(Money first, Money second, const QString& description)
{
    EntryDraft draft;
    draft.registrationDate = EntryDate;
    draft.documentDate = draft.registrationDate;
    draft.description = description;
    draft.lines = {{QStringLiteral("Conto 00101"), {}, first, {}},
                   {QStringLiteral("Conto 00102"), {}, second, {}},
                   {QStringLiteral("Conto 00103"), {}, {}, first},
                   {QStringLiteral("Conto 00104"), {}, {}, second}};
    draft.rows = GenericEntryRows(draft.lines);
    return draft;
}

// The user who answers Yes to every question.
class AnswersYes : public MessagePresenter {
public:
    int present() override { return MessageResult::Yes; }
    void beep() override {}
};

bool print(const char* format, int a, int b = 0)
{
    char text[48];
    const int length = std::snprintf(text, sizeof text, format, a, b);
    return write(STDOUT_FILENO, text, std::size_t(length)) == length;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 1;
    const QString mode = QString::fromLatin1(argv[2]).section(u':', 0, 0);
    const QString target = QString::fromLatin1(argv[2]).section(u':', 1);
    const bool single = mode == QLatin1String("post") || mode == QLatin1String("replace") || mode == QLatin1String("remove");
    WorkerCompany company(argv[1], single ? std::atoi(argv[3]) : 0);
    if (!company.open({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive}))
        return 1;
    if (mode == QLatin1String("cancel")) {
        if (!company.open({ArchiveDefs::YearStatusArchive}))
            return 1;
        AnswersYes yes;
        SetMessagePresenter(&yes);
        SelectedEntryNumber = target;
        CancelYearEndEntry(QString::fromLatin1(argv[3]));
        SetMessagePresenter(nullptr);
        const auto left = LoadJournalEntry(target, Positions);
        return print("C %d\n", left ? int(left->lines.size()) : 0) ? 0 : 1;
    }
    if (single) {
        const Money a = Money::fromCents(1234), b = Money::fromCents(99);
        if (mode == QLatin1String("post"))
            return PostJournalEntry(entry(a, b, QStringLiteral("Nuovo")), Positions) ? 0 : 2;
        const auto loaded = LoadJournalEntry(target, Positions);
        if (!loaded)
            return 2;
        if (mode == QLatin1String("remove"))
            return RemoveJournalEntry(*loaded, Positions) ? 0 : 2;
        return ReplaceJournalEntry(*loaded, entry(a, b, QStringLiteral("Revisione")), Positions) ? 0 : 2;
    }

    const int copy = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    bool revises = true;
    for (int i = 4; i < argc; ++i) {
        if (QLatin1String(argv[i]) == QLatin1String("no-revisions"))
            revises = false;
        else
            EntryDate = QString::fromLatin1(argv[i]);
    }
    std::mt19937 random(unsigned(copy) * 7919u + unsigned(::getpid()));
    std::uniform_int_distribution<int> cents(1, 99999);
    for (int posted = 0; posted < count; ++posted) {
        const auto done = PostJournalEntry(entry(Money::fromCents(cents(random)), Money::fromCents(cents(random)), QStringLiteral("Prova")),
                                           Positions);
        if (!done) {
            SayWhatFailed("a posting");
            return 2;
        }
        const int number = done->entryNumber.toInt();
        if (!print("P %d\n", number))
            return 1;
        if (!revises || random() % 3 != 0)
            continue;
        const auto loaded = LoadJournalEntry(done->entryNumber, Positions);
        if (!loaded) {
            SayWhatFailed("loading an entry");
            return 2;
        }
        const auto revised = ReplaceJournalEntry(*loaded,
                                                 entry(Money::fromCents(cents(random)), Money::fromCents(cents(random)),
                                                       QStringLiteral("Revisione di %1").arg(number)),
                                                 Positions);
        if (!revised) {
            SayWhatFailed("a revision");
            return 2;
        }
        if (!print("R %d %d\n", number, revised->entryNumber.toInt()))
            return 1;
    }
    return 0;
}
