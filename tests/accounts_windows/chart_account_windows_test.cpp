// The windows that show, change and delete one account, and the list of most-used accounts, used
// through their controls: typing, F5 and F9, leaving the field, the buttons.
#include "AccountWindowFixture.h"
#include "accounts/FrequentAccounts.h"
#include "accounts/windows/AccountField.h"
#include "accounts/windows/REGFACIL.h"
#include "accounts/windows/VARPC.h"
#include "accounts/windows/VISPC.h"
#include "accounts/windows/anpc.h"
#include "core/RunValues.h"
#include "core/isam/StatusReport.h"
#include "core/windows/fields/NumericEdit.h"
#include "support/ChartEntries.h"
#include "support/ControlReach.h"
#include "support/FocusSteps.h"
#include "support/ModalSteps.h"

#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Seeds a small chart on top of the freshly installed one, then gives the tests ways to drive a
// window and to read back what it did. Reads go straight to the account archive and the event log,
// past the window, so a test can tell what was stored from what is merely shown.
class ChartAccountWindows : public AccountWindowTest {
protected:
    void SetUp() override
    {
        // The base opens the archives and chooses the company first, because the entries put below
        // go into that company's chart.
        AccountWindowTest::SetUp();
        ParameterArchive.Read.SearchListMaxEntries = 30;
        ParameterArchive.Read.DescriptionAutoComplete = 1;
        ASSERT_TRUE(PutSampleParties());
        // The only seeded entry with amounts. They feed the balance shown by the view (100 +
        // 1.234,50 - 34,50 = 1.300,00) and are the reason the deletion refuses this account.
        ASSERT_TRUE(PutChartEntry({"00090", "Banca Intesa", "s", {}, "00001", "00005", 100, 1234.5, 34.5}));
        // A mastro carries its own code as its parent. The conto 00092 and the sottoconto 00093
        // below hang from it, so "Spese" has accounts under it and cannot be deleted.
        ASSERT_TRUE(PutChartEntry({"00091", "Spese", "m", {}, "00091"}));
        ASSERT_TRUE(PutChartEntry({"00092", "Spese varie", "cc", {}, "00091", "00092"}));
        ASSERT_TRUE(PutChartEntry({"00093", "Cancelleria", "s", {}, "00091", "00092"}));
        // A conto no seeded entry refers to, which leaves it free to be deleted.
        ASSERT_TRUE(PutChartEntry({"00094", "Vuoto", "cc", {}, "00091", "00094"}));
    }

    // The window deletes itself when closed (see show in the base), so the returned pointer must
    // not be used after a close. Tests that check the deletion keep a QPointer instead.
    template <class W>
    W* open()
    {
        auto* window = show(new W);
        return window;
    }

    static QString label(QWidget* window, const char* name)
    {
        return find<QLabel>(window, QString::fromLatin1(name))->text();
    }

    // Reads the record by its exact code. The status of the read is dropped, so this is for codes
    // known to be in the chart; inChart is the one that tells whether a code exists.
    static AccountRecord stored(const QString& code)
    {
        AccountRecord record;
        QString indexKey, primaryKey;
        VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, record);
        return record;
    }

    // A status of 0 means the record was found; the record itself is thrown away.
    static bool inChart(const char* code)
    {
        AccountRecord record;
        QString indexKey, primaryKey;
        return VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, QString::fromLatin1(code), indexKey, primaryKey, record) == 0;
    }

    // A log that cannot be opened reads as empty, so a test can compare the log before and after a
    // step even when nothing has been written yet.
    static QByteArray eventLog()
    {
        QFile log(EventLogPath());
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    // Presses `button` as the user does: a click, or Alt and its underlined letter.
    static void press(QPushButton* button, bool byKey)
    {
        if (!byKey) {
            ClickAtCentre(button);
            return;
        }
        // The press may close the window and delete the button with it, so the wait below watches
        // a guarded pointer.
        const QPointer<QPushButton> pressed(button);
        // The key goes to the control that has the focus, as it would from a keyboard, and Qt
        // passes it on to the button as a shortcut. The letter comes from the button's text:
        // "&Registra" gives the mnemonic Alt+R, of which key() is R, and Alt is added again as the
        // modifier.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(QKeySequence::mnemonic(button->text())[0].key()), Qt::AltModifier);
        // A button pressed by its shortcut stays down for a moment and only clicks when it comes
        // up. Without this wait the checks that follow would run before the button's handling.
        EXPECT_TRUE(QTest::qWaitFor([pressed] { return !pressed || !pressed->isDown(); }));
    }

    // Opens a picker from `field` with `key` and takes the first line that begins with `line`. The
    // steps are registered before the key is sent, because the key click does not return until the
    // modal picker has closed.
    static void pickWith(QWidget* field, Qt::Key key, const QString& line)
    {
        WhenModalShows([line](QWidget* picker) {
            auto* list = picker->findChild<ListControl*>(QStringLiteral("List1"));
            const QList<QListWidgetItem*> found = list->findItems(line, Qt::MatchStartsWith);
            ASSERT_FALSE(found.isEmpty()) << line.toStdString();
            list->setCurrentItem(found.first());
            QTest::keyClick(list, Qt::Key_Return);
        });
        QTest::keyClick(field, key);
    }
};

// Goes through each kind of account in turn. A mastro shows its nature in Label4 and a conto its
// mastro, both with the conto labels hidden; a sottoconto, a customer or a supplier shows its
// mastro in Label4 and its conto in Label3. One window serves every case, so labels left over from
// the case before would show up as failures.
TEST_F(ChartAccountWindows, TheViewShowsParentsAndAmountsOfEachKindOfAccount)
{
    auto* window = open<VISPC>();
    auto* text1 = find<AccountField>(window, "text1");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Piano dei Conti"));
    const struct {
        const char* name;
        const char* mastro;
        bool conto;
        const char* contoName;
    } cases[] = {
        {"Crediti", "patrimoniale", false, ""},
        {"Costi", "economico", false, ""},
        {"Spese varie", "Spese", false, ""},
        {"Iva vendite", "Debiti", true, "Imposta Valore Aggiunto"},
        {"Rossi Mario", "Crediti", true, "Crediti clienti"},
        {"Acme Forniture", "Debiti", true, "Debiti verso fornitori"},
    };
    for (const auto& c : cases) {
        text1->setFocus();
        text1->setText(QString::fromUtf8(c.name));
        // Enter shows the account without leaving the field.
        QTest::keyClick(text1, Qt::Key_Return);
        EXPECT_EQ(label(window, "Label4"), QString::fromUtf8(c.mastro)) << c.name;
        EXPECT_EQ(find<QLabel>(window, "Label2")->isVisible(), c.conto) << c.name;
        EXPECT_EQ(find<QLabel>(window, "Label3")->isVisible(), c.conto) << c.name;
        EXPECT_EQ(label(window, "Label3"), QString::fromUtf8(c.contoName)) << c.name;
    }

    // F5 from the typed beginning, the account shown at once.
    text1->setText(QStringLiteral("Banca"));
    pickWith(text1, Qt::Key_F5, QStringLiteral("Banca Intesa"));
    EXPECT_EQ(text1->text(), QStringLiteral("Banca Intesa"));
    EXPECT_EQ(label(window, "Label15"), QStringLiteral("100,00"));
    EXPECT_EQ(label(window, "Label16"), QStringLiteral("1.234,50"));
    EXPECT_EQ(label(window, "Label17"), QStringLiteral("34,50"));
    // The closing balance is worked out from the three amounts above it: 100,00 + 1.234,50 -
    // 34,50.
    EXPECT_EQ(label(window, "Label18"), QStringLiteral("1.300,00"));
    EXPECT_EQ(label(window, "Label4"), QStringLiteral("Crediti"));
    EXPECT_EQ(label(window, "Label3"), QStringLiteral("Crediti clienti"));

    // F9: the most-used accounts.
    QString listed;
    // The list of a new company has to hold the account before F9 can offer it.
    ASSERT_EQ(AddFrequentAccount(QStringLiteral("Cassa"), listed), FrequentAddResult::Added);
    pickWith(text1, Qt::Key_F9, QStringLiteral("Cassa"));
    EXPECT_EQ(text1->text(), QStringLiteral("Cassa"));
    EXPECT_EQ(label(window, "Label4"), QStringLiteral("Costi"));
    // An account found without amounts shows zeros, whereas a name that is not found leaves the
    // labels empty, as checked next.
    EXPECT_EQ(label(window, "Label18"), QStringLiteral("0,00"));

    // A name not in the chart beeps and leaves the values empty; so does F5 left with Esc.
    const int beeps = messages.beeps;
    text1->setFocus();
    text1->setText(QStringLiteral("Nessuno"));
    QTest::keyClick(text1, Qt::Key_Tab);
    EXPECT_EQ(messages.beeps - beeps, 1);
    EXPECT_EQ(label(window, "Label18"), QString());
    EXPECT_EQ(label(window, "Label4"), QString());
    EXPECT_TRUE(messages.shown.empty());

    text1->setFocus();
    // The field is emptied when the picker opens, so leaving it without a choice clears both the
    // name and the values shown for Cassa or any other account.
    WhenModalShows([](QWidget* picker) { QTest::keyClick(picker->findChild<ListControl*>(), Qt::Key_Escape); });
    QTest::keyClick(text1, Qt::Key_F5);
    EXPECT_EQ(text1->text(), QString());
    EXPECT_EQ(label(window, "Label15"), QString());

    QPointer<QWidget> alive = window;
    QTest::keyClick(text1, Qt::Key_Escape);
    // Closing only schedules the deletion of the window. The test never returns to an event loop,
    // so the pending deletion is carried out here before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(main->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QString()) << "the hint goes with the window";
}

TEST_F(ChartAccountWindows, AParentThatCannotBeReadShowsAnEmptyName)
{
    auto* window = open<VISPC>();
    auto* text1 = find<AccountField>(window, "text1");
    // An account with a readable conto comes first, so that Label3 holds a name that could wrongly
    // survive the failed read below.
    text1->setText(QStringLiteral("Rossi Mario"));
    QTest::keyClick(text1, Qt::Key_Return);
    EXPECT_EQ(label(window, "Label4"), QStringLiteral("Crediti"));
    // The mastro 00091 exists but the conto 00099 does not, so one parent is read and the other
    // fails.
    ASSERT_TRUE(PutChartEntry({"00095", "Orfano", "s", {}, "00091", "00099"}));
    text1->setText(QStringLiteral("Orfano"));
    QTest::keyClick(text1, Qt::Key_Return);
    EXPECT_EQ(label(window, "Label4"), QStringLiteral("Spese"));
    EXPECT_EQ(label(window, "Label3"), QString()) << "never the name read before";
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.contains(QStringLiteral("198"))) << messages.shown.back().text.toStdString();
}

TEST_F(ChartAccountWindows, TheChangeRenamesAfterItsConfirmationAndLogsIt)
{
    // Fixes the date that the log entry is compared with; the time still varies and is matched by
    // a pattern.
    TodayText = QStringLiteral("14/12/2026");
    auto* window = open<VARPC>();
    auto* text7 = find<AccountField>(window, "text7");
    auto* text1 = find<EditField>(window, "text1");
    auto* text6 = find<NumericEdit>(window, "text6");
    text7->setText(QStringLiteral("Cancelleria"));
    LeaveByTab(text7);
    EXPECT_EQ(text1->text(), QStringLiteral("Cancelleria"));
    EXPECT_TRUE(text1->hasFocus());
    // The blanks around the name tell the two outcomes apart: the stored name is trimmed, while
    // the log entry keeps the text as typed.
    text1->setText(QStringLiteral("  Cancelleria e stampati "));
    text6->setText(QStringLiteral("12,5"));
    LeaveByTab(text6);
    // The answer is queued before the click, since the confirmation is asked and answered while
    // the click is being handled.
    messages.answers.push_back(MessageResult::Yes);
    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("La descrizione è stata cambiata.")));
    EXPECT_EQ(messages.shown[0].style, 292);
    const AccountRecord account = stored(QStringLiteral("00093"));
    EXPECT_EQ(account.Name, QStringLiteral("Cancelleria e stampati"));
    EXPECT_EQ(account.OpeningBalance, 12.5);
    // The closing balance follows the opening one. The account has no other amounts, so both
    // become 12,5.
    EXPECT_EQ(account.ClosingBalance, 12.5);
    // The tagged names repeat the description behind a prefix, "s" and "ss" for a sottoconto, and
    // have to be rewritten with every rename or they would keep the old name.
    EXPECT_EQ(account.TypeTaggedName, QStringLiteral("sCancelleria e stampati"));
    EXPECT_EQ(account.GroupTaggedName, QStringLiteral("ssCancelleria e stampati"));
    // Anchored at both ends, so the log must hold this one entry and nothing else. The three
    // blanks after the slash are the separator's one and the two typed before the name.
    const QRegularExpression entry(QStringLiteral(
        "^---------------\r\n14/12/2026 \\d\\d:\\d\\d:\\d\\d\r\n"
        "Variata voce del piano dei conti 00093 Cancelleria /   Cancelleria e stampati \r\n---------------\r\n$"));
    EXPECT_TRUE(entry.match(QString::fromUtf8(eventLog())).hasMatch()) << eventLog().toStdString();
    EXPECT_EQ(text7->text(), QString());
    EXPECT_EQ(text1->text(), QString());
    EXPECT_EQ(text6->text(), QString());
    EXPECT_TRUE(text7->hasFocus());

    // Nothing names the account now: a save goes nowhere.
    const QByteArray before = eventLog();
    // Only the description is filled in, while the field that names the account was emptied by the
    // save above.
    text1->setText(QStringLiteral("Altro nome"));
    const int beeps = messages.beeps;
    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
    EXPECT_EQ(messages.beeps - beeps, 1);
    EXPECT_TRUE(text7->hasFocus());
    EXPECT_EQ(stored(QStringLiteral("00093")).Name, QStringLiteral("Cancelleria e stampati"));
    EXPECT_EQ(eventLog(), before);
}

TEST_F(ChartAccountWindows, TheChangeRefusesAndWarnsAsTheCaseAsks)
{
    auto* window = open<VARPC>();
    auto* text7 = find<AccountField>(window, "text7");
    auto* text1 = find<EditField>(window, "text1");
    auto* command1 = find<QPushButton>(window, "command1");
    // Names an account and leaves the field, which is what makes the window read it into the other
    // fields.
    const auto choose = [&](const char* name) {
        text7->setFocus();
        text7->setText(QString::fromUtf8(name));
        LeaveByTab(text7);
    };

    choose("Iva vendite");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("ATTENZIONE"));
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("L'impostazione originaria è: Iva vendite")));
    EXPECT_EQ(text1->text(), QStringLiteral("Iva vendite")) << "the warning allows the change";
    messages.shown.clear();

    // A customer renamed keeps its own tags; a change of letter case asks nothing.
    choose("Rossi Mario");
    EXPECT_TRUE(messages.shown.empty());
    // No answer is queued here, as a name that differs only in letter case must be stored without
    // a confirmation.
    text1->setText(QStringLiteral("ROSSI MARIO"));
    QTest::mouseClick(command1, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    // The prefixes "c" and "cf" belong to a customer; writing those of a sottoconto here would
    // change the kind of account the tags stand for.
    EXPECT_EQ(stored(QStringLiteral("00053")).TypeTaggedName, QStringLiteral("cROSSI MARIO"));
    EXPECT_EQ(stored(QStringLiteral("00053")).GroupTaggedName, QStringLiteral("cfROSSI MARIO"));

    // Blanks alone count as no description, and trailing blanks do not make a name already in the
    // chart a new one.
    const struct {
        const char* description;
        const char* message;
    } refusals[] = {
        {"   ", "Non è stata inserita la descrizione"},
        {"Verdi Spa", "Descrizione già registrata"},
        {"Verdi Spa  ", "Descrizione già registrata"},
    };
    for (const auto& r : refusals) {
        messages.shown.clear();
        choose("Cassa");
        text1->setText(QString::fromUtf8(r.description));
        QTest::mouseClick(command1, Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u) << r.description;
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(r.message));
        EXPECT_TRUE(text1->hasFocus());
        EXPECT_EQ(text1->text(), QString::fromUtf8(r.description)) << "the fields keep what was typed";
    }
    messages.shown.clear();
    messages.answers.push_back(MessageResult::No);
    // The window still holds Cassa from the last refusal, so a new description can be confirmed
    // without choosing the account again.
    text1->setText(QStringLiteral("Cassa contanti"));
    QTest::mouseClick(command1, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("00080")).Name, QStringLiteral("Cassa"));
    // The customer renamed earlier may have left an entry, so the check looks only for the code of
    // Cassa.
    EXPECT_TRUE(eventLog().isEmpty() || !eventLog().contains("00080"));
}

// A name the chart lacks, refused as the field is left (Tab, a click into the description or the
// balance) or at "&Registra" (clicked, or Alt+R), then corrected: "&Registra" straight from the
// name, whose account the fields never showed, says so and writes nothing; the field left, the
// account shows, and what is typed over it is what is stored.
TEST_F(ChartAccountWindows, TheChangeStoresWhatTheWindowShowsAfterARefusedName)
{
    enum class Move { Tab, ClickDescription, ClickBalance, Confirm };
    const struct {
        const char* what;
        Move move;
    } moves[] = {
        {"Tab", Move::Tab},
        {"a click into the description", Move::ClickDescription},
        {"a click into the balance", Move::ClickBalance},
        {"the confirm", Move::Confirm},
    };
    // Both carry over between rounds, since every round renames the same account 00093. The first
    // turns "Cancelleria" into "Cancelleria 1", the second starts from that name, and the eighth
    // ends with "Cancelleria 8" and a balance of 8,5.
    QString current = QStringLiteral("Cancelleria");
    int change = 0;
    for (const auto& m : moves) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(m.what) + (byKey ? ", then Alt+R" : ", then a click"));
            auto* window = open<VARPC>();
            auto* text7 = find<AccountField>(window, "text7");
            auto* text1 = find<EditField>(window, "text1");
            auto* text6 = find<NumericEdit>(window, "text6");
            auto* command1 = find<QPushButton>(window, "command1");
            messages.shown.clear();
            messages.beeps = 0;
            text7->setFocus();
            text7->setText(QStringLiteral("Nessuno"));
            switch (m.move) {
            case Move::Tab: QTest::keyClick(text7, Qt::Key_Tab); break;
            case Move::ClickDescription: ClickAtCentre(text1); break;
            case Move::ClickBalance: ClickAtCentre(text6); break;
            case Move::Confirm: press(command1, byKey); break;
            }
            // One beep even for the confirm, where a click both takes the focus from the field and
            // presses the button.
            EXPECT_EQ(messages.beeps, 1);
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_TRUE(text7->hasFocus());

            // Corrected and confirmed straight from the name: the fields were never filled for
            // that account, so nothing is saved over its description and balance.
            const QByteArray logged = eventLog();
            // Taken before the press, so that the checks after it compare with the values of this
            // round and not with the seeded ones.
            const AccountRecord before = stored(QStringLiteral("00093"));
            text7->setText(current);
            press(command1, byKey);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text,
                      QStringLiteral("I dati di %1 non sono ancora stati letti: lasciare il campo Mastro/Conto/Sottoconto per leggerli.")
                          .arg(current));
            EXPECT_TRUE(text7->hasFocus());
            EXPECT_EQ(eventLog(), logged);
            EXPECT_EQ(stored(QStringLiteral("00093")).OpeningBalance, before.OpeningBalance);
            EXPECT_EQ(stored(QStringLiteral("00093")).Name, before.Name);

            const QString typed = QStringLiteral("Cancelleria %1").arg(++change);
            text7->setFocus();
            text7->setText(current);
            LeaveByTab(text7);
            // Stops the test unless the account was really read, because everything after this
            // types over its fields and saves them.
            ASSERT_EQ(text1->text(), current);
            text1->setText(typed);
            text6->setFocus();
            text6->setText(QString::number(change) + QStringLiteral(",5"));
            messages.shown.clear();
            messages.answers.push_back(MessageResult::Yes);
            press(command1, byKey);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("La descrizione è stata cambiata.")));
            const AccountRecord account = stored(QStringLiteral("00093"));
            EXPECT_EQ(account.Name, typed);
            // The decimal comma typed above becomes a half, so round 3 types "3,5" and stores 3.5.
            // Halves are exact in a double, which allows a plain comparison.
            EXPECT_EQ(account.OpeningBalance, change + 0.5);
            // The log grows with every round, so only its end is compared: round 2 ends with
            // "00093 Cancelleria 1 / Cancelleria 2".
            EXPECT_TRUE(eventLog().endsWith(("00093 " + current + " / " + typed + "\r\n---------------\r\n").toUtf8()))
                << eventLog().toStdString();
            current = typed;
            window->close();
        }
    }
}

// Accounts the deletion refuses, with the reason and the title of its box; a mastro with accounts
// under it is refused only when "&Elimina" is pressed, not on leaving the field.
const struct DeletionRefusal {
    const char* name;
    const char* message;
    // Compared exactly, as the boxes differ in the letter case of their title.
    const char* title;
    // True where the field's own check already refuses the account; false where only the button
    // looks for accounts under it.
    bool refusedOnLeaving;
} DeletionRefusals[] = {
    {"Iva vendite", "Un conto predefinito non può essere annullato", "ATTENZIONE", true},
    {"Banca Intesa", "Non può essere annullato - Valori contabili già registrati", "ATTENZIONE", true},
    {"Spese", "Non può essere annullato - Risultano registrati conti o sottoconti associati", "Attenzione", false},
};

// A click on "&Elimina" (or Alt+E) while the field holds an account it refuses leaves the field
// and presses the button: the refusal is said once for the press, and nothing is deleted.
TEST_F(ChartAccountWindows, AClickOnEliminaSaysOnceWhyTheAccountStays)
{
    auto* window = open<anpc>();
    auto* text1 = find<AccountField>(window, "text1");
    auto* command1 = find<QPushButton>(window, "command1");
    for (const DeletionRefusal& r : DeletionRefusals) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (byKey ? ", Alt+E" : ", clicked"));
            messages.shown.clear();
            text1->setFocus();
            text1->setText(QString::fromUtf8(r.name));
            press(command1, byKey);
            // A click runs the leave check as well as the button's own check, yet the user must
            // see one box and not two.
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(r.message));
            EXPECT_TRUE(text1->hasFocus());

            // Left with Tab, the field says it (where it refuses on leaving); the press after it
            // says it again, once.
            LeaveByTab(text1);
            press(command1, byKey);
            // One message from the first press and one from the second, plus one from Tab where
            // leaving refuses: 3 for "Iva vendite", 2 for "Spese".
            EXPECT_EQ(messages.shown.size(), r.refusedOnLeaving ? 3u : 2u);
        }
    }

    // An account picked with F5 is checked at once, and keeps the focus.
    messages.shown.clear();
    text1->setFocus();
    text1->setText(QStringLiteral("Iva v"));
    pickWith(text1, Qt::Key_F5, QStringLiteral("Iva vendite"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Un conto predefinito non può essere annullato"));
    // Asks which control the window itself remembers as focused, which holds even if the window is
    // not active again right after the picker closed.
    EXPECT_EQ(window->focusWidget(), text1);
    EXPECT_TRUE(inChart("00012"));
    EXPECT_TRUE(inChart("00090"));
    EXPECT_TRUE(inChart("00091"));
}

TEST_F(ChartAccountWindows, TheDeletionRefusesAtEveryPressAndDeletesAnEmptyConto)
{
    auto* window = open<anpc>();
    auto* text1 = find<AccountField>(window, "text1");
    auto* command1 = find<QPushButton>(window, "command1");
    for (const DeletionRefusal& r : DeletionRefusals) {
        SCOPED_TRACE(r.name);
        messages.shown.clear();
        text1->setFocus();
        text1->setText(QString::fromUtf8(r.name));
        // Messages already shown on leaving, so that the press below can be checked to add exactly
        // one.
        std::size_t said = 0;
        if (r.refusedOnLeaving) {
            LeaveByTab(text1);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(r.message));
            EXPECT_TRUE(text1->hasFocus());
            said = 1;
        }
        // "&Elimina" refuses again, asks nothing and deletes nothing.
        messages.answers.push_back(MessageResult::Yes);
        // click() does not move the focus, so here the button must refuse by its own check. The
        // Yes queued above would let a wrongly asked confirmation go through, and the checks on
        // the chart would then fail.
        command1->click();
        ASSERT_EQ(messages.shown.size(), said + 1);
        EXPECT_EQ(messages.shown.back().text, QString::fromUtf8(r.message));
        EXPECT_EQ(messages.shown.back().title, QString::fromUtf8(r.title));
        // The refusal used no answer. A Yes left in the queue would answer the first confirmation
        // for "Vuoto", where No is expected.
        messages.answers.clear();
    }
    EXPECT_TRUE(inChart("00012"));
    EXPECT_TRUE(inChart("00090"));
    EXPECT_TRUE(inChart("00091"));

    // An empty conto: No keeps it, Yes deletes it and empties the field.
    text1->setFocus();
    text1->setText(QStringLiteral("Vuoto"));
    messages.answers.push_back(MessageResult::No);
    command1->click();
    EXPECT_TRUE(inChart("00094"));
    EXPECT_EQ(text1->text(), QStringLiteral("Vuoto"));
    messages.answers.push_back(MessageResult::Yes);
    command1->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Confermare la cancellazione ?"));
    EXPECT_FALSE(inChart("00094"));
    EXPECT_EQ(text1->text(), QString());
    EXPECT_TRUE(text1->hasFocus());
}

TEST_F(ChartAccountWindows, TheListOfMostUsedAccountsAddsOncePostableAccountsAndRemoves)
{
    auto* window = open<REGFACIL>();
    auto* text1 = find<AccountField>(window, "text1");
    auto* list = find<ListControl>(window, "List1");
    auto* add = find<QPushButton>(window, "command1");
    auto* remove = find<QPushButton>(window, "Command2");

    QTest::keyClicks(text1, QStringLiteral("Bia"));
    EXPECT_EQ(text1->text(), QStringLiteral("Bianchi & Figli"));
    add->click();
    text1->setText(QStringLiteral("Cassa"));
    add->click();
    EXPECT_EQ(list->shownLines(), (QStringList{QStringLiteral("Bianchi & Figli"), QStringLiteral("Cassa")}));
    // The item keeps the ampersand doubled, while the shown line has a single one, so comparisons
    // with an account name must use the shown text.
    EXPECT_EQ(list->ListItemText(0), QStringLiteral("Bianchi && Figli"));

    // A mastro typed and the button pressed: refused with a beep, as leaving the field does.
    const int beeps = messages.beeps;
    text1->setText(QStringLiteral("Spese"));
    // The focus does not leave the field here, so the refusal has to come from the button's own
    // handling.
    add->click();
    EXPECT_EQ(messages.beeps - beeps, 1);
    EXPECT_EQ(text1->text(), QStringLiteral("Spese"));
    EXPECT_EQ(list->ListCount(), 2);

    // Adding again keeps the entry and its count and adds no line.
    CountFrequentChoice(QStringLiteral("00080"));
    text1->setText(QStringLiteral("Cassa"));
    add->click();
    EXPECT_EQ(list->ListCount(), 2);
    // Cassa was added last and so is the last entry. Its count of 1 comes from the choice counted
    // above and would be back to 0 if adding again replaced the entry.
    EXPECT_EQ(FrequentAccounts().back().useCount, 1);

    // Removing: nothing selected beeps; a line whose account was renamed elsewhere stays.
    list->setCurrentRow(-1);
    list->clearSelection();
    const int before = messages.beeps;
    remove->click();
    EXPECT_EQ(messages.beeps - before, 1);
    // Renames the customer in the chart while the open window still lists the old name, by which
    // the removal looks for the entry.
    ASSERT_TRUE(PutChartEntry({"00052", "Bianchi Figli", "c", "Torino"}));
    clickLine(list, QStringLiteral("Bianchi & Figli"));
    remove->click();
    EXPECT_EQ(list->ListCount(), 2) << "its entry could not be found by that name";
    clickLine(list, QStringLiteral("Cassa"));
    remove->click();
    EXPECT_EQ(list->shownLines(), QStringList{QStringLiteral("Bianchi & Figli")});
    EXPECT_EQ(FrequentAccounts().size(), 1u);
}

// A name the list cannot take (a mastro, a conto, none of the chart), typed and "&Inserisci"
// pressed at once (clicked, or Alt+I): a beep, the name kept with the focus, nothing added; the
// name corrected, the account is added.
TEST_F(ChartAccountWindows, TheListRefusesANameTypedAndAddedAtOnce)
{
    auto* window = open<REGFACIL>();
    auto* text1 = find<AccountField>(window, "text1");
    auto* list = find<ListControl>(window, "List1");
    auto* add = find<QPushButton>(window, "command1");
    // The lines expected so far, in the order they were first added.
    QStringList listed;
    for (const char* name : {"Spese", "Spese varie", "Nessuno"}) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(name) + (byKey ? ", Alt+I" : ", clicked"));
            messages.beeps = 0;
            text1->setFocus();
            text1->setText(QString::fromUtf8(name));
            press(add, byKey);
            EXPECT_EQ(messages.beeps, 1);
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_TRUE(text1->hasFocus());
            EXPECT_EQ(text1->text(), QString::fromUtf8(name));
            EXPECT_EQ(list->shownLines(), listed);

            // The two ways of pressing add different accounts, so each is seen to add a line of
            // its own in the rounds for "Spese".
            const QString corrected = byKey ? QStringLiteral("Cassa") : QStringLiteral("Rossi Mario");
            text1->setText(corrected);
            press(add, byKey);
            // From "Spese varie" on, both accounts are already listed: adding them again must
            // empty the field but add no line, which leaves two entries after six rounds.
            if (!listed.contains(corrected))
                listed << corrected;
            EXPECT_EQ(list->shownLines(), listed);
            EXPECT_EQ(text1->text(), QString());
        }
    }
    EXPECT_EQ(FrequentAccounts().size(), 2u);
}

} // namespace
