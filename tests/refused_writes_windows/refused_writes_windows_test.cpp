// Books one account of the office made that another account of its group cannot write (made under
// umask 022, as an earlier build's archives are): the second account's start says so once, and
// each window that writes the books tells its refused write in words, names the archive and the
// operation as a write, says what was not saved, shows nothing as done and keeps what was typed;
// as each does on a full disk. The procedures that must work on the archives alone name the lock
// file that account may not write, not another copy at work.
#include "documents_windows/DocumentWindowFixture.h"

#include "accounts/windows/RPC.h"
#include "company/windows/CompanyWindows.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveFiles.h"
#include "documents/windows/mcfv.h"
#include "journal/windows/MCMG.h"
#include "maintenance/windows/BACK2.h"
#include "maintenance/windows/VALL2.h"
#include "maintenance/windows/cancella.h"
#include "office/notes/NotesPages.h"
#include "office/windows/NotesTabControl.h"
#include "office/windows/NotesWindow.h"
#include "office/windows/AGENDA.h"
#include "parties/windows/CustomerSupplierRegistration.h"
#include "shell/Startup.h"
#include "shell/windows/Parges.h"
#include "shell/DataDirectory.h"
#include "shell/windows/StartApplication.h"
#include "shell/windows/WindowRegistry.h"
#include "core/text/SignPositionText.h"
#include "support/FaultyDisk.h"
#include "support/FocusSteps.h"
#include "support/OfficeAccounts.h"
#include "support/ProgramCopies.h"
#include "support/QtPrinters.h"
#include "yearend/windows/APANNO.h"

#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

// The books of the office's first account in a data directory the group shares (2775): the first
// start's archives, its parameters and the test company's chart with a few accounts, each file
// made under `mask`; `after`, when given, runs last as that account.
class BooksOfTheFirstAccount : public DocumentWindowTest {
protected:
    void SetUp() override {}

    // False (and the test skipped) where this process cannot become the accounts.
    bool makeBooks(mode_t mask, const std::function<bool()>& after = {})
    {
        if (!CanBecomeAccounts())
            return false;
        EXPECT_TRUE(ShareWithOffice(dir.path()));
        EXPECT_TRUE(ShareWithOffice(homes.path()));
        const QString home = homes.path();
        const QString data = dir.archive(QStringLiteral("dataz"));
        EXPECT_TRUE(CopyEndedWell(StartCopy([&] {
            if (!BecomeAccount(FirstAccount, home, mask))
                return false;
            startup::SetStartDate(QDate::currentDate());
            startup::SetCompanyInstaller(InstallCompaniesOfFreshDataDirectory);
            startup::InstallGlobalArchives();
            startup::ReadStartupParameters();
            startup::CreateDataSubfolders();
            if (VmxOpen(data, 0, 3, CompanyArchive.Handle) != 0 || !OpenChosenCompany(QStringLiteral("Azienda di prova"), year()))
                return false;
            CompleteChosenCompany();
            for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                     {.code = "00101", .name = "Vendita merci", .level = "s", .mastro = "00003", .conto = "00009"},
                     {.code = "00103", .name = "Società Forlì", .level = "c", .paymentTerms = "Rimessa diretta 30/60 gg f.m."},
                     {.code = "00301", .name = "Cassa Forlì", .level = "s", .mastro = "00003", .conto = "00009"}}) {
                if (!PutChartEntry(entry))
                    return false;
            }
            return !after || after();
        })));
        return true;
    }

    // A generic entry typed in a new window as a user types it, not yet confirmed.
    static QWidget* typeGenericEntry()
    {
        auto* window = show(new MCMG);
        typeDate(window, QStringLiteral("text1"), QStringLiteral("1503"));
        type(window, QStringLiteral("conto(0)"), QStringLiteral("Vendita merci"));
        type(window, QStringLiteral("dare(0)"), QStringLiteral("100"));
        type(window, QStringLiteral("conto(1)"), QStringLiteral("Cassa Forlì"));
        type(window, QStringLiteral("avere(1)"), QStringLiteral("100"));
        LeaveByTab(QApplication::focusWidget());
        return window;
    }

    // Every records file of the data directory, or of `folder` (ending in "/"), with its bytes.
    QMap<QString, QByteArray> books(const QString& folder = QString()) const
    {
        const QString in = folder.isEmpty() ? dir.path() : folder;
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(in).entryList({QStringLiteral("*.ISD")}, QDir::Files)) {
            QFile file(in + name);
            files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?"));
        }
        return files;
    }

    QTemporaryDir homes{TestFolderTemplate()};
    std::optional<ActingAs> acting;
};

// The start of the second account on those books, the company choice choosing the test company.
class StartOnTheFirstAccountsBooks : public BooksOfTheFirstAccount {
protected:
    static void chooseTheTestCompanyAtTheStart()
    {
        RegisterCompanyWindows();
        RegisterWindow(QStringLiteral("SCELTA"), [] {
            auto* choice = new QWidget;
            QTimer::singleShot(0, choice, [choice] {
                OpenChosenCompany(QStringLiteral("Azienda di prova"), year());
                choice->close();
            });
            return choice;
        });
    }
    void start(uid_t account)
    {
        chooseTheTestCompanyAtTheStart();
        // Each account starts on a configuration folder of its own, as at its own desk.
        ASSERT_TRUE(UseConfigHomeOf(account, homes.path()));
        acting.emplace(account);
        ASSERT_TRUE(acting->isActing());
        // The office's books are named in "rr": the account's own data folder is its alone.
        ASSERT_TRUE(SaveRr(dir.path()));
        main.reset(StartApplication(StartupOptions{}));
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(CompanyCode, QStringLiteral("AB"));
    }
    void TearDown() override
    {
        DeleteWindowsLeftBehind(main.get());
        main.reset();
    }

    QString dataFolder() const { return QDir::toNativeSeparators(QDir::cleanPath(dir.path())); }
};

TEST_F(StartOnTheFirstAccountsBooks, NoArchiveThisAccountCanWriteIsToldOnce)
{
    if (!makeBooks(022))
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    start(SecondAccount);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Questo utente non ha il permesso di modificare gli archivi della cartella "
                                                           "dei dati %1: nessuna registrazione potrà essere salvata. Chiedere a chi li ha "
                                                           "creati di consentirne la modifica agli utenti del gruppo.")
                                                .arg(dataFolder())});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].style, 48);
}

// The archives of the company made read-only (by their prefixes), the others left to the group.
class SomeArchivesReadOnly : public StartOnTheFirstAccountsBooks {
protected:
    bool makeBooksWithReadOnly(const QStringList& prefixes)
    {
        return makeBooks(002, [prefixes] {
            for (const QString& prefix : prefixes) {
                for (const char* ext : {".ISD", ".ISF"}) {
                    const QByteArray file = QFile::encodeName(DataPath + year() + QStringLiteral("AB") + prefix + QLatin1String(ext));
                    if (::chmod(file.constData(), 0644) != 0)
                        return false;
                }
            }
            return true;
        });
    }
};

TEST_F(SomeArchivesReadOnly, TheOneArchiveThisAccountCannotWriteIsNamed)
{
    if (!makeBooksWithReadOnly({QStringLiteral("PC")}))
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    start(SecondAccount);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Questo utente non ha il permesso di modificare l'archivio \"piano conti\" "
                                                           "della cartella dei dati %1: quanto va scritto in questo archivio non potrà "
                                                           "essere salvato. Chiedere a chi lo ha creato di consentirne la modifica agli "
                                                           "utenti del gruppo.")
                                                .arg(dataFolder())});
}

TEST_F(SomeArchivesReadOnly, TheArchivesThisAccountCannotWriteAreNamed)
{
    if (!makeBooksWithReadOnly({QStringLiteral("PC"), QStringLiteral("PR")}))
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    start(SecondAccount);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Questo utente non ha il permesso di modificare gli archivi \"piano conti\", "
                                                           "\"progressivi\" della cartella dei dati %1: quanto va scritto in questi "
                                                           "archivi non potrà essere salvato. Chiedere a chi li ha creati di consentirne "
                                                           "la modifica agli utenti del gruppo.")
                                                .arg(dataFolder())});
}

// The account that made the books, and another account of the group on books the group can write,
// are told nothing.
TEST_F(StartOnTheFirstAccountsBooks, BooksThisAccountCanWriteAreToldNothing)
{
    if (!makeBooks(022))
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    start(FirstAccount);
    EXPECT_EQ(messages.texts(), QStringList());
}

// The second account's copy holds the run lock shared on the lock file the first account made under
// umask 022, which it may only read. The index rebuild, a restore and the deletion of another
// company's year, which must hold it alone, say that this account may not write that file, not
// that another copy is at work, and touch nothing.
TEST_F(StartOnTheFirstAccountsBooks, TheRebuildAndTheRestoreNameTheLockFileThisAccountMayNotWrite)
{
    if (!makeBooks(022))
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    start(SecondAccount);
    const QMap<QString, QByteArray> before = books();
    messages.shown.clear();
    click(show(new VALL2), "command1");
    auto* restore = show(new BACK2);
    type(restore, QStringLiteral("text1"), dir.path() + QStringLiteral("copia.zip"));
    click(restore, "command2");
    auto* deletion = show(new cancella);
    auto* companies = find<QComboBox>(deletion, QStringLiteral("Combo1"));
    companies->setCurrentIndex(companies->findText(QStringLiteral("Azienda AAAAAAAAA")));
    emit companies->activated(companies->currentIndex());
    LeaveByTab(companies);  // leaving the company fills the years again, none chosen
    auto* years = find<QComboBox>(deletion, QStringLiteral("Combo2"));
    years->setCurrentIndex(years->findText(year()));
    ASSERT_GE(years->currentIndex(), 0);
    messages.queueAnswer(MessageResult::Yes);
    messages.queueAnswer(MessageResult::Yes);
    click(deletion, "command1");
    const QString refused = QStringLiteral(": il sistema non ha consentito la scrittura nel file \"programma.lck\" perché questo "
                                           "utente non ha il permesso di modificarlo.");
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("La ricostruzione degli indici non è stata effettuata") + refused,
                                             QStringLiteral("Il ripristino non è stato effettuato") + refused,
                                             QStringLiteral("Confermare la cancellazione ?"),
                                             QStringLiteral("Riconfermare la cancellazione. I dati saranno completamente persi."),
                                             QStringLiteral("La cancellazione non è stata effettuata") + refused}));
    EXPECT_EQ(books(), before);
}

// How the system refuses the writes of the windows: the second account on the first account's
// books, or the account that made them on a full disk.
enum class Refusal { NoPermission, DiskFull };

class WritesTheSystemRefuses : public BooksOfTheFirstAccount, public ::testing::WithParamInterface<Refusal> {
protected:
    void SetUp() override
    {
        // The agenda's diary too, which the program makes at the agenda's first use.
        if (!makeBooks(022, [] { return CreateArchive(ArchiveFullName(ArchiveDefs::DiaryArchive), ArchiveDefs::DiaryArchive) == 0; }))
            GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
        acting.emplace(GetParam() == Refusal::NoPermission ? SecondAccount : FirstAccount);
        ASSERT_TRUE(acting->isActing());
        disk.emplace();  // under every archive opened from here on
        ASSERT_EQ(VmxOpen(dir.archive(QStringLiteral("dataz")), 0, 3, CompanyArchive.Handle), 0);
        ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Azienda di prova"), year()));
        RegisterAccountWindows();
        OpenArchive(ArchiveDefs::VatCodeArchive);
        main = std::make_unique<MDIForm1>();
        before = books();
        messages.shown.clear();
        disk->setFull(GetParam() == Refusal::DiskFull);
    }
    void TearDown() override
    {
        if (!acting)
            return;
        disk.reset();
        DeleteWindowsLeftBehind(main.get());
        DocumentWindowTest::TearDown();
    }

    // The refusal as the window shows it: the status's fixed text followed by the words, then the
    // detail box of the archive status; `archive` empty where the write refused may be any of the
    // work's archives.
    void expectRefused(const QString& notSaved, const QString& archive, int position = 0,
                       const QString& operation = QStringLiteral("registrazione dati")) const
    {
        ASSERT_EQ(messages.shown.size(), 2u) << messages.texts().join(u'|').toStdString();
        const bool full = GetParam() == Refusal::DiskFull;
        const QString told = (full ? QStringLiteral("DISCO PIENO\r") : QStringLiteral("ERRORE DOS\r")) + notSaved
            + QStringLiteral(": il sistema non ha consentito la scrittura nell'archivio \"");
        const QString why = full ? QStringLiteral("\" perché lo spazio sul disco è esaurito.")
                                 : QStringLiteral("\" perché questo utente non ha il permesso di modificarlo.");
        const QString& shown = messages.shown[0].text;
        EXPECT_TRUE(shown.startsWith(told + archive) && shown.endsWith(archive + why))
            << shown.toStdString();
        EXPECT_EQ(messages.shown[0].style, 16);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
        const QString detail = QStringLiteral("Errore:  %1\rOperazione: %2\rArchivio: ").arg(full ? 11 : 13).arg(operation) + archive;
        EXPECT_TRUE(messages.shown[1].text.startsWith(detail)) << messages.shown[1].text.toStdString();
        if (position != 0) {
            EXPECT_TRUE(messages.shown[1].text.endsWith(QStringLiteral("Posizione: ") + SignPositionText(position)));
        }
        EXPECT_EQ(books(), before);
    }
    // Esc in `typedIn` of the window holding a text not stored asks `question` first: No keeps the
    // window, Yes closes it, the books as they were.
    template <class W>
    void expectClosingAsksFirst(const QPointer<W>& window, QWidget* typedIn, const QString& question)
    {
        messages.shown.clear();
        messages.queueAnswer(MessageResult::No);
        QTest::keyClick(typedIn, Qt::Key_Escape);
        EXPECT_EQ(messages.texts(), QStringList{question});
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown[0].style, 308);
        EXPECT_TRUE(window && window->isVisible());

        messages.shown.clear();
        messages.queueAnswer(MessageResult::Yes);
        QTest::keyClick(typedIn, Qt::Key_Escape);
        EXPECT_EQ(messages.texts(), QStringList{question});
        EXPECT_TRUE(!window || !window->isVisible());
        EXPECT_EQ(books(), before);
    }
    // The archive the windows' postings name when refused: the second account is refused the
    // lock every posting takes first; a full disk refuses whichever write comes first.
    QString postingsArchive() const { return GetParam() == Refusal::NoPermission ? QStringLiteral("progressivi") : QString(); }

    QMap<QString, QByteArray> before;
    std::optional<FaultyDisk> disk;
};

// Each window that writes the books, its work typed as a user types it and confirmed: one refusal
// told, nothing written, the work kept in the window.
TEST_P(WritesTheSystemRefuses, EachWindowTellsItsRefusedWriteAndKeepsTheWork)
{
    struct Case {
        const char* what;
        std::function<QWidget*()> work;
        QString notSaved;
        std::function<void(QWidget*)> kept;
        // The work makes archives: a full disk refuses it as their creation.
        bool creates = false;
    };
    const Case cases[] = {
        {"a generic entry",
         [] {
             QWidget* window = typeGenericEntry();
             click(window, "command1");
             return window;
         },
         QStringLiteral("La registrazione non è stata effettuata"),
         [](QWidget* window) {
             EXPECT_EQ(text(window, QStringLiteral("conto(1)")), QStringLiteral("Cassa Forlì"));
             EXPECT_EQ(text(window, QStringLiteral("avere(1)")), QStringLiteral("100,00"));
         }},
        {"a sales invoice",
         [] {
             auto* window = show(new mcfv);
             type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
             type(window, QStringLiteral("text2"), QStringLiteral("12"));
             type(window, QStringLiteral("text5"), QStringLiteral("Società Forlì"));
             typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("1000"), QStringLiteral("01"));
             click(window, "command1");
             return window;
         },
         QStringLiteral("La registrazione non è stata effettuata"),
         [](QWidget* window) {
             EXPECT_EQ(text(window, QStringLiteral("text5")), QStringLiteral("Società Forlì"));
             EXPECT_EQ(text(window, QStringLiteral("imponibile(0)")), QStringLiteral("1.000,00"));
         }},
        {"a new customer",
         [] {
             auto* window = show(new CustomerSupplierRegistration(PartyKind::Customer));
             type(window, QStringLiteral("text1"), QStringLiteral("Verdi Srl"));
             click(window, "command1");
             return window;
         },
         QStringLiteral("Il cliente non è stato registrato"),
         [](QWidget* window) { EXPECT_EQ(text(window, QStringLiteral("text1")), QStringLiteral("Verdi Srl")); }},
        {"a new account",
         [] {
             auto* window = show(new RPC);
             QTest::mouseClick(find<QRadioButton>(window, QStringLiteral("Option1")), Qt::LeftButton);
             type(window, QStringLiteral("text1"), QStringLiteral("Nuovo mastro"));
             click(window, "command1");
             return window;
         },
         QStringLiteral("La voce del piano dei conti non è stata registrata"),
         [](QWidget* window) { EXPECT_EQ(text(window, QStringLiteral("text1")), QStringLiteral("Nuovo mastro")); }},
        {"the new year",
         [] {
             auto* window = show(new APANNO);
             click(window, "command1");
             return static_cast<QWidget*>(nullptr);  // the window closes, as after any outcome
         },
         QStringLiteral("Il nuovo anno contabile non è stato creato"),
         [](QWidget*) { EXPECT_FALSE(YearArchivesExist(QStringLiteral("AB"), QString::number(year().toInt() + 1))); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        QWidget* window = c.work();
        const bool created = c.creates && GetParam() == Refusal::DiskFull;
        expectRefused(c.notSaved, postingsArchive(), 0, created ? QStringLiteral("creazione archivi") : QStringLiteral("registrazione dati"));
        c.kept(window);
        if (window)
            window->close();
    }
}

// A notes page typed where the notes cannot be stored: told at the first change, not at every key;
// the text stays with its page while the window is open; closing asks, and No keeps the window.
TEST_P(WritesTheSystemRefuses, ANotesPageNotStoredIsToldAndKeptUntilTheUserLetsItGo)
{
    const QPointer<NotesWindow> window = show(new NotesWindow(NotesLayoutKind::Notebook));
    auto* right = find<QTextEdit>(window, QStringLiteral("RichTextBox2"));
    right->setFocus();
    QTest::keyClicks(right, QStringLiteral("telefonare"));
    expectRefused(QStringLiteral("La pagina delle note non è stata salvata"), QStringLiteral("notes"), 1292);

    auto* tabs = find<NotesTabControl>(window, QStringLiteral("vaTabPro1"));
    QTest::mouseClick(tabs->findChild<QToolButton*>(QStringLiteral("nextPage")), Qt::LeftButton);
    QTest::mouseClick(tabs->findChild<QToolButton*>(QStringLiteral("previousPage")), Qt::LeftButton);
    EXPECT_EQ(right->toPlainText(), QStringLiteral("telefonare"));
    EXPECT_EQ(messages.shown.size(), 2u);

    expectClosingAsksFirst(window, right,
                           QStringLiteral("Il testo scritto nelle note non è stato salvato e chiudendo la finestra andrà perso. "
                                          "Chiudere ugualmente le note?"));
}

// The parameters saved where they cannot be stored: the refusal is told, nothing is applied, and the
// window stays open with what was typed, for another try.
TEST_P(WritesTheSystemRefuses, TheParametersNotStoredStayInTheWindow)
{
    const QPointer<Parges> window = show(new Parges);
    type(window, QStringLiteral("text800"), QStringLiteral("45"));
    click(window, "command1");
    expectRefused(QStringLiteral("I parametri non sono stati salvati"), QStringLiteral("parametri"), 1311);
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(text(window, QStringLiteral("text800")), QStringLiteral("45"));
    EXPECT_NE(ParameterArchive.Read.BackupReminderDays, 45);
    window->close();
}

// A day of the agenda typed where the diary cannot be stored: told at the first change, not at every
// key; the text stays with its day while the window is open, as the user goes to another day and
// back; closing asks, and No keeps the window.
TEST_P(WritesTheSystemRefuses, AnAgendaDayNotStoredIsToldAndKeptUntilTheUserLetsItGo)
{
    const QPointer<AGENDA> window = show(new AGENDA);
    auto* editor = find<QTextEdit>(window, QStringLiteral("RichTextBox1"));
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("telefonare"));
    expectRefused(QStringLiteral("Il testo dell'agenda non è stato salvato"), QStringLiteral("agenda"), 1289);

    auto* days = find<QScrollBar>(window, QStringLiteral("HPScroll"));
    days->setValue(days->value() + 1);
    EXPECT_EQ(editor->toPlainText(), QString());
    days->setValue(days->value() - 1);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("telefonare"));
    EXPECT_EQ(messages.shown.size(), 2u);

    expectClosingAsksFirst(window, editor,
                           QStringLiteral("Il testo scritto nell'agenda non è stato salvato e chiudendo la finestra andrà perso. "
                                          "Chiudere ugualmente l'agenda?"));
}

// The first account posting on its own books, the archives open, another account's file that the
// first may not change standing at the name of each archive's journal: the posting is held back,
// told in one box naming the journal and what stands there, and the entry stays in the window.
class SideFilesInTheWay : public BooksOfTheFirstAccount {
protected:
    void SetUp() override
    {
        if (!makeBooks(002))
            GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
        acting.emplace(FirstAccount);
        ASSERT_TRUE(acting->isActing());
        ASSERT_EQ(VmxOpen(dir.archive(QStringLiteral("dataz")), 0, 3, CompanyArchive.Handle), 0);
        ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Azienda di prova"), year()));
        RegisterAccountWindows();
        OpenArchive(ArchiveDefs::VatCodeArchive);
        main = std::make_unique<MDIForm1>();
        messages.shown.clear();
    }
    void TearDown() override
    {
        if (!acting)
            return;
        DeleteWindowsLeftBehind(main.get());
        DocumentWindowTest::TearDown();
    }

    // Another account's file, open to its maker alone, at the journal's name of every archive.
    QStringList plantJournals()
    {
        acting.reset();
        QStringList planted;
        for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("*.ISD")}, QDir::Files)) {
            const QString at = dir.path() + name + QStringLiteral("-journal");
            QFile file(at);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("altrui\n") == 7);
            file.close();
            EXPECT_EQ(::chmod(QFile::encodeName(at).constData(), 0644), 0);
            EXPECT_TRUE(GiveTo(at, SecondAccount));
            planted << at;
        }
        acting.emplace(FirstAccount);
        return planted;
    }
};

TEST_F(SideFilesInTheWay, AnEntryHeldBackIsToldNamingTheJournalAndKeptInTheWindow)
{
    QWidget* window = typeGenericEntry();
    const QMap<QString, QByteArray> before = books();
    const QStringList planted = plantJournals();
    messages.shown.clear();
    click(window, "command1");

    ASSERT_EQ(messages.shown.size(), 1u) << messages.texts().join(u'|').toStdString();
    const QString& told = messages.shown[0].text;
    // The account's check reads the chart before anything is written.
    EXPECT_TRUE(told.startsWith(QStringLiteral("I dati non sono stati salvati: al posto del file \""))) << told.toStdString();
    EXPECT_TRUE(std::any_of(planted.begin(), planted.end(), [&](const QString& at) { return told.contains(QDir::toNativeSeparators(at) + u'"'); }))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("si trova un file di un altro utente, che questo utente non ha il permesso di modificare"))) << told.toStdString();
    EXPECT_EQ(books(), before);
    EXPECT_EQ(text(window, QStringLiteral("conto(1)")), QStringLiteral("Cassa Forlì"));
    EXPECT_EQ(text(window, QStringLiteral("avere(1)")), QStringLiteral("100,00"));
}

// The first account's copy started on the office's books named in "rr", or on books of its own in
// its private data folder, an entry typed: another account of the office renames the journal's
// records file aside and puts its own link at its name. Confirming the entry tells that in one box
// naming the file and the link not followed, never a bare status after it; nothing is written and
// the entry stays in the window.
enum class BooksIn { OfficeFolder, PrivateFolder };

class AnotherAccountsLinkAtTheJournal : public StartOnTheFirstAccountsBooks, public ::testing::WithParamInterface<BooksIn> {
protected:
    void SetUp() override
    {
        if (!makeBooks(002))
            GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
        ownDataHome = qgetenv("XDG_DATA_HOME");
        if (GetParam() == BooksIn::OfficeFolder) {
            start(FirstAccount);
            return;
        }
        // A home of the first account's own, whose data folder a fresh start makes, with the
        // chart's accounts the entry names.
        const QString home = homes.path() + QStringLiteral("/casa");
        const QByteArray name = QFile::encodeName(home);
        ASSERT_TRUE(::mkdir(name.constData(), 0700) == 0 && ::chown(name.constData(), FirstAccount, OfficeGroup) == 0);
        qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
        chooseTheTestCompanyAtTheStart();
        ASSERT_TRUE(UseConfigHomeOf(FirstAccount, homes.path()));
        acting.emplace(FirstAccount);
        ASSERT_TRUE(acting->isActing());
        DataPath.clear();
        main.reset(StartApplication(StartupOptions{QDate::currentDate()}));
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(DataPath.startsWith(home));
        // The fresh books' test company, chosen as the company choice chooses it.
        ASSERT_EQ(VmxOpen(DataPath + QStringLiteral("dataz"), 0, 3, CompanyArchive.Handle), 0);
        ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Azienda di prova"), year()));
        CompleteChosenCompany();
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {.code = "00101", .name = "Vendita merci", .level = "s", .mastro = "00003", .conto = "00009"},
                 {.code = "00301", .name = "Cassa Forlì", .level = "s", .mastro = "00003", .conto = "00009"}})
            ASSERT_TRUE(PutChartEntry(entry));
    }
    void TearDown() override
    {
        StartOnTheFirstAccountsBooks::TearDown();
        acting.reset();
        qputenv("XDG_DATA_HOME", ownDataHome);
    }

    // Another account's link at `at`, as that account would leave it; `aside`, when given, the
    // name the entry there is renamed to first, the link leading to it.
    void plantLink(const QString& at, const QString& aside)
    {
        acting.reset();
        if (!aside.isEmpty()) {
            EXPECT_EQ(::rename(QFile::encodeName(at).constData(), QFile::encodeName(aside).constData()), 0);
        }
        EXPECT_TRUE(QFile::link(aside.isEmpty() ? at + QStringLiteral("-altrui") : aside, at));
        EXPECT_TRUE(GiveTo(at, SecondAccount));
        acting.emplace(FirstAccount);
    }

    QByteArray ownDataHome;
};

// The link at the journal's records file, the journal renamed aside behind it, before the journal
// was ever opened or once an entry kept it open: told once, the entry kept. At the name of the
// journal's rollback file, which the posting makes beside it to write it: the link is taken away
// unfollowed and the posting written, saying nothing.
TEST_P(AnotherAccountsLinkAtTheJournal, TheEntryConfirmedIsToldOnceNamingTheLinkAndKeptInTheWindow)
{
    const QString journal = archive_files::filePath(ArchiveFullName(ArchiveDefs::JournalArchive), archive_files::DataExt);
    const QString refused =
        QStringLiteral("L'archivio \"mov. contabili\" non può essere aperto: al posto del suo file \"%1\" si trova un collegamento di "
                       "un altro utente, che non è stato seguito. Farlo rimuovere da chi l'ha creato, o dall'amministratore del "
                       "sistema, e ripristinare l'archivio da un backup.")
            .arg(QDir::toNativeSeparators(journal));
    const struct {
        const char* what;
        bool postedBefore;
        QString at;
        QString aside;
        QString told;  // empty: the posting is written
    } cases[] = {
        {"at the records file", false, journal, journal + QStringLiteral("-preso"), refused},
        {"at the records file kept open", true, journal, journal + QStringLiteral("-preso"), refused},
        {"at the rollback file", true, journal + QStringLiteral("-journal"), QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.postedBefore) {
            QWidget* earlier = typeGenericEntry();
            click(earlier, "command1");
            ASSERT_EQ(messages.texts(), QStringList());
            earlier->close();
        }
        QWidget* window = typeGenericEntry();
        plantLink(c.at, c.aside);
        const QMap<QString, QByteArray> before = books(DataPath);
        messages.shown.clear();
        click(window, "command1");

        if (c.told.isEmpty()) {
            EXPECT_EQ(messages.texts(), QStringList());
            EXPECT_NE(books(DataPath), before);
            EXPECT_EQ(text(window, QStringLiteral("conto(1)")), QString());
            EXPECT_FALSE(own_files::present(c.at + QStringLiteral("-altrui")));
        } else {
            EXPECT_EQ(messages.texts(), QStringList{c.told});
            EXPECT_EQ(books(DataPath), before);
            EXPECT_EQ(text(window, QStringLiteral("conto(1)")), QStringLiteral("Cassa Forlì"));
            EXPECT_EQ(text(window, QStringLiteral("avere(1)")), QStringLiteral("100,00"));
        }
        window->close();
        // The journal put back for the next case, as the administrator puts it back.
        acting.reset();
        QFile::remove(c.at);
        if (!c.aside.isEmpty()) {
            EXPECT_TRUE(QFile::rename(c.aside, c.at));
        }
        acting.emplace(FirstAccount);
        messages.shown.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Books, AnotherAccountsLinkAtTheJournal, ::testing::Values(BooksIn::OfficeFolder, BooksIn::PrivateFolder),
                         [](const ::testing::TestParamInfo<BooksIn>& info) {
                             return info.param == BooksIn::OfficeFolder ? "InTheOfficeFolder" : "InThePrivateFolder";
                         });

INSTANTIATE_TEST_SUITE_P(ByTheSystem, WritesTheSystemRefuses, ::testing::Values(Refusal::NoPermission, Refusal::DiskFull),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             return info.param == Refusal::NoPermission ? "NoPermission" : "DiskFull";
                         });

} // namespace
