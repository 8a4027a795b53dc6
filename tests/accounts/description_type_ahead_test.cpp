// Type-ahead completion, one key at a time: the chart of accounts whole or postable accounts only
// (one name tried), and the description history (read on to the first that fits).
#include "PartiesChart.h"
#include "accounts/DescriptionTypeAhead.h"
#include "core/entry/DescriptionHistory.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveFiles.h"
#include "core/windows/fields/KeyCodes.h"
#include "support/LockHolder.h"
#include "support/OfficeAccounts.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TypeAhead : public PartiesChart {
protected:
    void SetUp() override
    {
        PartiesChart::SetUp();
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {"00081", "BANCA POPOLARE", "s"},
                 {"00082", "Banche", "m", {}, "00082"},
                 {"00083", "Banche estere", "s"},
                 {"00084", "Depositi bancari", "cc", {}, "00001"},
                 {"00085", "Depositi postali", "s"},
                 {"00087", "Profitti e perdite", "s"},
             })
            ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
    }
};

struct Step {
    const char* before;   // the text, with the caret at the end unless said otherwise
    int selStart;         // -1: the end of the text
    int selLength;
    int key;
    const char* after;
    int afterStart;       // -1: the end of the text
    int afterLength;
    bool taken;
};

void expectSteps(const TypeAheadSource& source, std::initializer_list<Step> steps, const char* variant)
{
    for (const Step& s : steps) {
        const QString before = QString::fromUtf8(s.before);
        TypedField field{before, s.selStart < 0 ? int(before.size()) : s.selStart, s.selLength};
        int key = s.key;
        DescriptionTypeAhead(field, key, source);
        const QString after = QString::fromUtf8(s.after);
        const std::string where = std::string(variant) + ": \"" + s.before + "\" + " + std::to_string(s.key);
        EXPECT_EQ(field.text, after) << where;
        EXPECT_EQ(field.selStart, s.afterStart < 0 ? int(after.size()) : s.afterStart) << where;
        EXPECT_EQ(field.selLength, s.afterLength) << where;
        EXPECT_EQ(key == KeyCode::None, s.taken) << where;
        if (!s.taken) {
            EXPECT_EQ(key, s.key) << where;
        }
    }
}

// What both chart variants do alike: the first two characters, keys left to the field, Backspace.
TEST_F(TypeAhead, BothChartVariantsTakeTheKeysAlike)
{
    for (const auto& [source, name] : {std::pair{::TypeAhead::WholeChart, "whole chart"}, std::pair{::TypeAhead::PostableAccounts, "postable"}}) {
        expectSteps(source,
                    {
                        {"", -1, 0, 'B', "B", -1, 0, true},
                        {"B", -1, 0, 'A', "BA", -1, 0, true},
                        // Three letters propose the name after them, its rest selected.
                        {"BA", -1, 0, 'N', "BANCA POPOLARE", 3, 11, true},
                        // A key over the proposal takes the place of its rest and proposes again.
                        {"BANCA POPOLARE", 3, 11, 'C', "BANCA POPOLARE", 4, 10, true},
                        {"BANCA POPOLARE", 3, 11, 'x', "BANx", -1, 0, true},
                        {"BANC", -1, 0, 'A', "BANCA POPOLARE", 5, 9, true},
                        {"BANCA POPOLARE", 3, 11, KeyCode::Backspace, "BANCA POPOLARE", 3, 11, false},
                        {"BAN", -1, 0, KeyCode::Backspace, "BA", -1, 0, true},
                        {"", -1, 0, KeyCode::Backspace, "", -1, 0, false},
                        // The caret moved back into the text: the field alone, no look-up.
                        {"BANCA", 2, 0, 'X', "BANCA", 2, 0, false},
                        {"BAN", -1, 0, KeyCode::Tab, "BAN", -1, 0, false},
                        {"BAN", -1, 0, KeyCode::Enter, "BAN", -1, 0, false},
                        {"BAN", -1, 0, KeyCode::Escape, "BAN", -1, 0, false},
                        // No name begins with the text: it stays as typed.
                        {"Xy", -1, 0, 'z', "Xyz", -1, 0, true},
                        // A full name typed is complete: nothing after it is proposed.
                        {"Cass", -1, 0, 'a', "Cassa", -1, 0, true},
                    },
                    name);
    }
}

// Only postable accounts complete or count as typed in full, and only the one name after the
// text is tried.
TEST_F(TypeAhead, PostableAccountsPassNoMastroOrContoAndTryOnlyTheNextName)
{
    expectSteps(::TypeAhead::WholeChart,
                {
                    {"Banch", -1, 0, 'e', "Banche", -1, 0, true},
                    // In any letter case: the first name in the index's order, shown as stored.
                    {"BA", -1, 0, 'n', "BANCA POPOLARE", 3, 11, true},
                    {"De", -1, 0, 'p', "Depositi bancari", 3, 13, true},
                    {"Cost", -1, 0, 'i', "Costi", -1, 0, true},
                },
                "whole chart");
    expectSteps(::TypeAhead::PostableAccounts,
                {
                    // The mastro "Banche" is no name here: the sottoconto after it is proposed.
                    {"Banch", -1, 0, 'e', "Banche estere", 6, 7, true},
                    {"BA", -1, 0, 'n', "BANCA POPOLARE", 3, 11, true},
                    // The conto after "Dep" ends the search, although a sottoconto further on fits.
                    {"De", -1, 0, 'p', "Dep", -1, 0, true},
                    {"Cost", -1, 0, 'i', "Costi", -1, 0, true},
                },
                "postable");
}

// A source that types a key over a proposal plainly: the field types it in place of the proposed
// rest, and the key after it proposes again.
TEST_F(TypeAhead, APlainKeyOverAProposalIsLeftToTheFieldAndTheNextProposes)
{
    const TypeAheadSource customers{false, 58, QStringLiteral("c"), {QStringLiteral("c")}, true};
    expectSteps(customers,
                {
                    {"Ro", -1, 0, 's', "Rossi Mario", 3, 8, true},
                    {"Rossi Mario", 3, 8, 's', "Rossi Mario", 3, 8, false},
                    {"Ross", -1, 0, 'i', "Rossi Mario", 5, 6, true},
                    {"Rossi Mario", 5, 6, 'n', "Rossi Mario", 5, 6, false},
                    {"Rossin", -1, 0, 'i', "Rossini Ugo", 7, 4, true},
                    {"Rossini Ugo", 7, 4, KeyCode::Backspace, "Rossini Ugo", 7, 4, false},
                    // A supplier's name is no customer's.
                    {"Ac", -1, 0, 'm', "Acm", -1, 0, true},
                    // A customer's name typed in full proposes nothing.
                    {"Verdi Sp", -1, 0, 'a', "Verdi Spa", -1, 0, true},
                },
                "plain key over a proposal");
}

// Letters typed in any case complete a name stored in other letters, and a name typed whole in
// other letters shows in its own, as every source finds it.
TEST_F(TypeAhead, TypedLettersCompleteInAnyCase)
{
    AddDescriptionToHistory(QStringLiteral("Affitto ufficio"));
    AddDescriptionToHistory(QStringLiteral("Affitto ufficio di marzo"));
    const TypeAheadSource customers{false, 58, QStringLiteral("c"), {QStringLiteral("c")}};
    const struct {
        TypeAheadSource source;
        const char* variant;
        const char* before;
        int key;
        const char* after;
        int afterStart;
        int afterLength;
    } cases[] = {
        {::TypeAhead::WholeChart, "whole chart", "pr", 'o', "Profitti e perdite", 3, 15},
        {::TypeAhead::WholeChart, "whole chart", "PR", 'O', "Profitti e perdite", 3, 15},
        {::TypeAhead::WholeChart, "whole chart", "pROFITTI E", ' ', "Profitti e perdite", 11, 7},
        {::TypeAhead::WholeChart, "whole chart", "ban", 'c', "BANCA POPOLARE", 4, 10},
        {::TypeAhead::WholeChart, "whole chart", "banch", 'e', "Banche", -1, 0},
        {::TypeAhead::WholeChart, "whole chart", "banche", ' ', "Banche estere", 7, 6},
        {::TypeAhead::WholeChart, "whole chart", "pro", 'x', "prox", -1, 0},
        // A whole mastro is no name here: the sottoconto after it is proposed.
        {::TypeAhead::PostableAccounts, "postable", "BANCH", 'E', "Banche estere", 6, 7},
        {::TypeAhead::PostableAccounts, "postable", "de", 'p', "dep", -1, 0},
        {::TypeAhead::PostableAccounts, "postable", "cass", 'A', "Cassa", -1, 0},
        // The group letter before the name is matched as it stands.
        {customers, "customers", "bi", 'a', "Bianchi & Figli", 3, 12},
        {customers, "customers", "be", 't', "bet", -1, 0},
        {::TypeAhead::DescriptionHistory, "history", "AF", 'F', "Affitto ufficio", 3, 12},
        {::TypeAhead::DescriptionHistory, "history", "affitto uffici", 'O', "Affitto ufficio", -1, 0},
        {::TypeAhead::DescriptionHistory, "history", "affitto ufficio", ' ', "Affitto ufficio di marzo", 16, 8},
    };
    for (const auto& c : cases)
        expectSteps(c.source, {{c.before, -1, 0, c.key, c.after, c.afterStart, c.afterLength, true}}, c.variant);
}

TEST_F(TypeAhead, TheDescriptionHistoryReadsOnToTheFirstDescriptionThatFits)
{
    for (const char* text : {"Acquisto cancelleria", "Affitto ufficio", "acconto fornitore"})
        AddDescriptionToHistory(QString::fromUtf8(text));
    expectSteps(::TypeAhead::DescriptionHistory,
                {
                    {"Ac", -1, 0, 'c', "acconto fornitore", 3, 14, true},
                    {"Af", -1, 0, 'f', "Affitto ufficio", 3, 12, true},
                    {"Affitto ufficio", 15, 0, '!', "Affitto ufficio!", -1, 0, true},
                    {"Affitto uffici", -1, 0, 'o', "Affitto ufficio", -1, 0, true},
                    {"Zz", -1, 0, 'z', "Zzz", -1, 0, true},
                },
                "history");
    EXPECT_EQ(DescriptionHistory.Handle, 0) << "the history is closed after each look-up";
}

// Typed key by key, as the field shows it after each key: a key the completion leaves to the field
// is typed over the selection, as the field does.
void expectTypedKeyByKey(const TypeAheadSource& source, const QString& keys, const QString& name, const char* variant)
{
    TypedField field;
    for (qsizetype n = 1; n <= keys.size(); ++n) {
        int key = keys[n - 1].unicode();
        DescriptionTypeAhead(field, key, source);
        const std::string where = std::string(variant) + ": " + keys.left(n).toStdString();
        ASSERT_EQ(key, KeyCode::None) << where;
        if (n < 3) {
            EXPECT_EQ(field.text, keys.left(n)) << where;
            EXPECT_EQ(field.selLength, 0) << where;
        } else {
            EXPECT_EQ(field.text, name) << where;
            EXPECT_EQ(field.selStart, n) << where;
            EXPECT_EQ(field.selLength, name.size() - n) << where;
        }
    }
}

// Every key from the third on proposes, also the one typed over a proposal, in every source.
TEST_F(TypeAhead, EveryKeyFromTheThirdOnProposes)
{
    ASSERT_TRUE(PutChartEntry({"00086", "Spese bancarie", "s"}));
    AddDescriptionToHistory(QStringLiteral("Spese bancarie di marzo"));
    const struct {
        TypeAheadSource source;
        const char* variant;
        const char* keys;
        const char* name;
    } cases[] = {
        {::TypeAhead::WholeChart, "whole chart", "Spese banc", "Spese bancarie"},
        {::TypeAhead::PostableAccounts, "postable", "Spese banc", "Spese bancarie"},
        {TypeAheadSource{false, 58, QStringLiteral("c"), {QStringLiteral("c")}}, "customers", "Bianchi & F", "Bianchi & Figli"},
        {::TypeAhead::DescriptionHistory, "history", "Spese bancarie di", "Spese bancarie di marzo"},
    };
    for (const auto& c : cases)
        expectTypedKeyByKey(c.source, QString::fromUtf8(c.keys), QString::fromUtf8(c.name), c.variant);
}

// What may stand at the records file of the description history, which cannot then be opened.
enum class Planted { EmptyFile, NoArchive, Folder, Pipe };

bool plant(Planted what, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (what) {
    case Planted::EmptyFile:
    case Planted::NoArchive: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && (what == Planted::EmptyFile || file.write("Giroconti di marzo\n") > 0);
    }
    case Planted::Folder: return ::mkdir(name.constData(), 0775) == 0;
    case Planted::Pipe: return ::mkfifo(name.constData(), 0664) == 0;
    }
    return false;
}

// Types "Giroconto" into the description with the history unopenable, then a second word, then
// opens the history again: the cause told once, in one box that names the file, and then nothing;
// every word typed stays as typed. True when so; what was told goes to the test's output.
bool typedWithTheHistoryUnopenable(const QString& told)
{
    ScriptedMessagePresenter messages;
    TypedField field;
    const auto typeWord = [&](const QString& word) {
        field = TypedField{};
        for (const QChar typed : word) {
            int key = typed.unicode();
            DescriptionTypeAhead(field, key, ::TypeAhead::DescriptionHistory);
        }
        return field.text == word;
    };
    bool typed = typeWord(QStringLiteral("Giroconto"));
    const QStringList first = messages.texts();
    typed = typeWord(QStringLiteral("Girofondi")) && typed;
    OpenDescriptionHistory();
    const bool unopened = LastArchiveStatus == 14 && DescriptionHistory.Handle == 0;
    KeepArchiveOpen(ArchiveDefs::DescriptionHistory);
    const QStringList all = messages.texts();
    const bool once = first == QStringList{told} && all == first && messages.shown.front().style == 16;
    if (!typed || !once || !unopened)
        std::fprintf(stderr, "typed \"%s\", told: %s\n", qPrintable(field.text), qPrintable(all.join(u'|')));
    return typed && once && unopened;
}

QString historyFile()
{
    return archive_files::filePath(ArchiveFullName(ArchiveDefs::DescriptionHistory), archive_files::DataExt);
}

QString toldUnopenable(const char* cause, const char* what)
{
    return QStringLiteral("L'archivio \"DX\" non può essere aperto: ") + QString::fromUtf8(cause).arg(historyFile())
        + QString::fromUtf8(what) + QStringLiteral(", e il programma rifarà l'archivio.");
}

// The user's own file at the history's name, empty or holding no archive, or the user's own folder
// or pipe there: its cause named once, nothing more at the later keys and opens, the history made
// once the name is free.
TEST(TypeAheadOnAnUnopenableHistory, TheCauseIsToldOnceWithItsFileAndTypingGoesOn)
{
    const struct {
        Planted planted;
        const char* cause;
        const char* what;
    } cases[] = {
        {Planted::EmptyFile, "il suo file \"%1\" è vuoto e non contiene l'archivio. ", "Spostarlo altrove"},
        {Planted::NoArchive, "il suo file \"%1\" non contiene un archivio del programma. ", "Spostarlo altrove"},
        {Planted::Folder, "al posto del suo file \"%1\" si trova una cartella. ", "Spostarla altrove"},
        {Planted::Pipe, "al posto del suo file \"%1\" si trova una pipe. ", "Spostarla altrove"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        TempDataDir books;
        DataPath = books.path();
        ASSERT_TRUE(plant(c.planted, historyFile()));
        EXPECT_TRUE(typedWithTheHistoryUnopenable(toldUnopenable(c.cause, c.what)));

        // Once the user moved it aside, the history is made and completes as ever.
        ASSERT_TRUE(QDir().rename(historyFile(), books.path() + QStringLiteral("altrove")));
        ScriptedMessagePresenter messages;
        AddDescriptionToHistory(QStringLiteral("Giroconto banche"));
        TypedField field;
        for (const QChar typed : QStringLiteral("Giro")) {
            int key = typed.unicode();
            DescriptionTypeAhead(field, key, ::TypeAhead::DescriptionHistory);
        }
        EXPECT_EQ(field.text, QStringLiteral("Giroconto banche"));
        EXPECT_EQ(messages.texts(), QStringList());
    }
}

// In the office's shared books, the other account's folder or pipe, or its empty file, at the
// history's name: the first account types a description and is told once whose it is and who may
// take it away.
TEST(TypeAheadOnAnUnopenableHistory, AnotherAccountsEntryAtTheNameIsToldOnceWithWhoMayRemoveIt)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    const struct {
        Planted planted;
        const char* cause;
    } cases[] = {
        {Planted::Folder, "al posto del suo file \"%1\" si trova una cartella di un altro utente. "},
        {Planted::Pipe, "al posto del suo file \"%1\" si trova una pipe di un altro utente. "},
        {Planted::EmptyFile, "il suo file \"%1\", di un altro utente, è vuoto e non contiene l'archivio. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        TempDataDir books;
        QTemporaryDir homes(TestFolderTemplate());
        ASSERT_TRUE(ShareWithOffice(books.path()));
        ASSERT_TRUE(ShareWithOffice(homes.path()));
        DataPath = books.path();
        ASSERT_TRUE(RunAsAccount(SecondAccount, homes.path(), [&] { return plant(c.planted, historyFile()); }));
        const char* what = c.planted == Planted::EmptyFile ? "Farlo rimuovere da chi l'ha creato, o dall'amministratore del sistema"
                                                           : "Farla rimuovere da chi l'ha creata, o dall'amministratore del sistema";
        const QString told = toldUnopenable(c.cause, what);
        EXPECT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] {
            DataPath = books.path();
            return typedWithTheHistoryUnopenable(told);
        }));
    }
}

// Another copy of the program keeps the creation guard and never lets it go while the history is
// still to be made: the first key that would make it waits up to the patience and tells once that
// it was not made; the later keys neither wait nor tell; once the guard is free, the history is
// made and completes.
TEST(TypeAheadOnAnUnopenableHistory, AHistoryAnotherCopyKeepsFromBeingMadeIsToldOnce)
{
    TempDataDir books;
    DataPath = books.path();
    SetOtherCopiesPatience(300);
    const QString guardFile = books.path() + QStringLiteral("archivi.lck");
    QFile guard(guardFile);
    ASSERT_TRUE(guard.open(QIODevice::WriteOnly));
    guard.close();
    std::optional<LockHolder> holder(std::in_place, guardFile, QStringLiteral("creazione"));
    ASSERT_TRUE(holder->holds());
    ScriptedMessagePresenter messages;
    TypedField field;
    for (const QChar typed : QStringLiteral("Giroconto")) {
        int key = typed.unicode();
        DescriptionTypeAhead(field, key, ::TypeAhead::DescriptionHistory);
    }
    EXPECT_EQ(field.text, QStringLiteral("Giroconto"));
    ASSERT_EQ(messages.shown.size(), 2u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("I dati non sono stati salvati: l'archivio \"DX\" è in uso da un'altra copia del programma, che non lo ha "
                             "lasciato per un secondo. Riprovare più tardi; se l'attesa si ripete, chiudere il programma sull'altra "
                             "postazione."));
    EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("Errore:  3\rOperazione: creazione archivi\rArchivio: DX\r")))
        << messages.shown[1].text.toStdString();
    EXPECT_FALSE(QFile::exists(historyFile()));

    EXPECT_TRUE(holder->letGo());
    holder.reset();
    SetOtherCopiesPatience(60000);
    AddDescriptionToHistory(QStringLiteral("Giroconto banche"));
    field = TypedField{};
    for (const QChar typed : QStringLiteral("Giro")) {
        int key = typed.unicode();
        DescriptionTypeAhead(field, key, ::TypeAhead::DescriptionHistory);
    }
    EXPECT_EQ(field.text, QStringLiteral("Giroconto banche"));
    EXPECT_EQ(messages.shown.size(), 2u) << messages.texts().join(u'|').toStdString();
}

// Books the first account made open to the group to read only, as under umask 022, without the
// description history yet: the second account types a description. The history cannot be made
// there; that is told once, and every key is typed and completes as far as the books allow, with
// no further box.
TEST(TypeAheadOnBooksNotWritable, TheArchiveThatCannotBeMadeIsToldOnceAndTypingGoesOn)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    TempDataDir books;
    QTemporaryDir homes(TestFolderTemplate());
    ASSERT_TRUE(ShareWithOffice(homes.path()));
    const QByteArray folder = QFile::encodeName(books.path());
    ASSERT_EQ(::chown(folder.constData(), FirstAccount, OfficeGroup), 0);
    ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
    EXPECT_TRUE(RunAsAccount(SecondAccount, homes.path(), [&] {
        ScriptedMessagePresenter messages;
        DataPath = books.path();
        TypedField field;
        for (const QChar typed : QStringLiteral("Giroconto")) {
            int key = typed.unicode();
            DescriptionTypeAhead(field, key, ::TypeAhead::DescriptionHistory);
        }
        const QStringList told = messages.texts();
        std::fprintf(stderr, "typed \"%s\", told: %s\n", qPrintable(field.text), qPrintable(told.join(u'|')));
        return field.text == QStringLiteral("Giroconto")
            && told == QStringList{QStringLiteral("I dati non sono stati salvati: il sistema non ha consentito la scrittura nell'archivio "
                                                  "\"DX\" perché questo utente non ha il permesso di modificarlo.")}
            && !QFile::exists(books.path() + QStringLiteral("dx.ISD"));
    }));
}

} // namespace
