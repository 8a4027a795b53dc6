// The causal scheme window and the window of entries from a scheme, used through their controls.
#include "JournalWindowFixture.h"

#include "core/records/ParameterRecord.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "journal/AutoEntrySchemes.h"
#include "journal/windows/MCXX.h"
#include "journal/windows/regxx.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace {

// Drives regxx, which stores entry schemes under a code, and MCXX, which lays a stored scheme out
// row by row and posts journal lines from it. Schemes are put in place by store or by regxx itself
// and read back with FindAutoEntryScheme; posted entries are read from the "mc" dump. Much of the
// windows' work happens as a field loses the focus, so the tests type a value and then press Tab
// or click elsewhere before they look at the result. Controls of a row carry its number in their
// name, as in "conto(3)", counted from 0.
class SchemeWindows : public JournalWindowTest {
protected:
    static void click(QWidget* window, const QString& name) { QTest::mouseClick(find(window, name), Qt::LeftButton); }
    // Serves the date and amount fields as well as the plain ones, so what it returns includes
    // separators such as the slashes of "15/03/".
    static QString text(QWidget* window, const QString& name) { return find<QLineEdit>(window, name)->text(); }

    // A scheme stored as regxx stores it: rows of account, additional description and side.
    struct Row {
        // Index into the scheme's rows, so a test can leave gaps: rows 0, 1 and 5 may be given
        // without the ones between.
        int row;
        const char* account;
        const char* words;
        // "d" puts the row on the debit side and "a" on the credit side.
        const char* side;
    };
    static void store(const char* code, const char* description, std::initializer_list<Row> rows)
    {
        // Starts from an empty scheme each time, so rows not listed keep their defaults. Storing
        // again under a code in use puts the listed content back, which the looping tests rely on.
        AutoEntryScheme scheme;
        scheme.description = QString::fromLatin1(description);
        for (const Row& r : rows)
            scheme.rows[std::size_t(r.row)] = {QString::fromLatin1(r.account), QString::fromLatin1(r.words), QString::fromLatin1(r.side)};
        // A failed ASSERT returns from this helper alone; the test that called it is marked as
        // failed but goes on.
        ASSERT_TRUE(SaveAutoEntryScheme(QString::fromLatin1(code), scheme));
    }
};

// Each row's account and words, and which side is chosen ("d", "a" or "" for none).
struct ShownRow {
    QString account, words, side;
    // Lets EXPECT_EQ compare whole rows, so one check covers account, words and side together.
    bool operator==(const ShownRow&) const = default;
};

// The row must exist in the window, as the controls found by name are used directly. An empty side
// means that neither button is checked.
ShownRow shownRow(QWidget* window, int k)
{
    const bool debit = window->findChild<OptionButton*>(QStringLiteral("Option1(%1)").arg(k))->isChecked();
    const bool credit = window->findChild<OptionButton*>(QStringLiteral("Option2(%1)").arg(k))->isChecked();
    return {window->findChild<QLineEdit*>(QStringLiteral("conto(%1)").arg(k))->text(),
            window->findChild<QLineEdit*>(QStringLiteral("agg(%1)").arg(k))->text(),
            debit ? QStringLiteral("d") : credit ? QStringLiteral("a") : QString()};
}

TEST_F(SchemeWindows, LeavingTheCodeShowsOnlyTheSchemeStoredUnderIt)
{
    // Four rows here against two in B, so that anything of A left standing after B is loaded would
    // show in rows 2 and 3.
    store("A", "Primo", {{0, "Iva acquisti", "uno", "d"}, {1, "Iva vendite", "", "a"}, {2, "Abbuoni su acquisti", "tre", "d"},
                         {3, "Abbuoni su vendite", "", "a"}});
    store("B", "", {{0, "Iva vendite", "", "d"}, {1, "Iva acquisti", "", "a"}});
    auto* window = show(new regxx);
    auto* command2 = find<QPushButton>(window, QStringLiteral("command2"));
    EXPECT_FALSE(command2->isEnabled());
    type(window, QStringLiteral("text1"), QStringLiteral("A"));
    // Typing nothing here is a way to move the focus off the code, which brings up the scheme; the
    // description loaded with it is left as it is.
    type(window, QStringLiteral("text2"), QString());
    EXPECT_TRUE(command2->isEnabled());
    EXPECT_EQ(text(window, QStringLiteral("text2")), QStringLiteral("Primo"));
    EXPECT_EQ(shownRow(window, 2), (ShownRow{"Abbuoni su acquisti", "tre", "d"}));

    // Scheme B shows alone: A's description and rows 2 and 3 are gone, every row has a side.
    type(window, QStringLiteral("text1"), QStringLiteral("B"));
    // The delete button goes off as soon as another code is typed and comes back once that code
    // has been left and found.
    EXPECT_FALSE(command2->isEnabled());
    click(window, QStringLiteral("agg(5)"));
    EXPECT_TRUE(command2->isEnabled());
    // Row 2 was on "d" under A and is not in B, so its "a" comes from loading B: a row stored
    // without a side is shown on the credit side.
    const ShownRow expected[] = {{"Iva vendite", "", "d"}, {"Iva acquisti", "", "a"}, {"", "", "a"}, {"", "", "a"}};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(shownRow(window, k), expected[k]) << k;
    EXPECT_EQ(text(window, QStringLiteral("text2")), QString());
    EXPECT_EQ(shownRow(window, 13), (ShownRow{"", "", "a"}));

    // A code not found changes nothing, so the scheme shown can be saved as a copy.
    type(window, QStringLiteral("text1"), QStringLiteral("C"));
    click(window, QStringLiteral("agg(5)"));
    EXPECT_FALSE(command2->isEnabled());
    EXPECT_EQ(shownRow(window, 0), (ShownRow{"Iva vendite", "", "d"}));
    click(window, QStringLiteral("command1"));
    // Rows 2 and up have a side but no account, and the save passes them without a message. What
    // it does refuse is an account without a side, as the next test shows.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(FindAutoEntryScheme(QStringLiteral("C"))->rows[1].account, QStringLiteral("Iva acquisti"));
    window->close();
}

TEST_F(SchemeWindows, ASavedSchemeEmptiesTheTextsAndKeepsTheSides)
{
    auto* window = show(new regxx);
    type(window, QStringLiteral("text1"), QStringLiteral("GIRO"));
    type(window, QStringLiteral("text2"), QStringLiteral("Giroconto"));
    type(window, QStringLiteral("conto(0)"), QStringLiteral("Iva acquisti"));
    type(window, QStringLiteral("agg(0)"), QStringLiteral("gen"));
    click(window, QStringLiteral("Option1(0)"));
    // Row 3 gets an account but no side. Row 0 is complete, so the refusal below can concern row 3
    // alone.
    type(window, QStringLiteral("conto(3)"), QStringLiteral("Iva vendite"));
    click(window, QStringLiteral("command1"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("NON E' STATA INSERITA LA SCELTA DARE/AVERE"));
    EXPECT_EQ(QApplication::focusWidget(), find(window, QStringLiteral("conto(3)")));
    // The complete row 0 was not stored either: the refusal comes before anything is written.
    EXPECT_FALSE(FindAutoEntryScheme(QStringLiteral("GIRO")));

    click(window, QStringLiteral("Option2(3)"));
    click(window, QStringLiteral("command1"));
    // Still the one message of the refused attempt, so the second save went through silently.
    EXPECT_EQ(messages.shown.size(), 1u);
    const std::optional<AutoEntryScheme> saved = FindAutoEntryScheme(QStringLiteral("GIRO"));
    // Must be an ASSERT, as the optional is dereferenced in the lines that follow.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->description, QStringLiteral("Giroconto"));
    EXPECT_EQ(saved->rows[0].side, QStringLiteral("d"));
    EXPECT_EQ(saved->rows[3].account, QStringLiteral("Iva vendite"));
    EXPECT_EQ(saved->rows[3].side, QStringLiteral("a"));
    EXPECT_EQ(saved->rows[1].side, QString());  // neither side chosen
    // The texts are gone but row 0 stays on debit and row 3 on credit, ready for the next scheme.
    // This differs from loading a scheme, which sets the side of each row anew.
    EXPECT_EQ(shownRow(window, 0), (ShownRow{"", "", "d"}));
    EXPECT_EQ(shownRow(window, 3), (ShownRow{"", "", "a"}));
    EXPECT_EQ(text(window, QStringLiteral("text1")), QString());
    EXPECT_EQ(QApplication::focusWidget(), find(window, QStringLiteral("text1")));
    window->close();
}

// A scheme loaded and changed (a new description, a row's account typed over the stored one and
// refused as it is left by Tab, Shift+Tab or a click on the code, then corrected) is saved as the
// window shows it, by a click on "Registra" or by its key: the code is not looked up again under it.
TEST_F(SchemeWindows, ALoadedSchemeChangedIsSavedAsShown)
{
    // Each entry pairs a name for the failure trace with a function that tries to leave the field.
    // The loops below run each of the three with both ways of saving, six passes in all.
    const RefusedMove refusedMoves[] = {
        {"Tab", [](QWidget*, QWidget* account) { QTest::keyClick(account, Qt::Key_Tab); }},
        {"Shift+Tab", [](QWidget*, QWidget* account) { QTest::keyClick(account, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a click on the code", [](QWidget* window, QWidget*) { QTest::mouseClick(find(window, QStringLiteral("text1")), Qt::LeftButton); }},
    };
    for (const auto& move : refusedMoves) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(move.way) + (byKey ? ", Alt+R" : ", a click on Registra"));
            // Stored again in each pass, because the pass before saved its own changes under the
            // same code.
            store("AFF", "Affitto", {{0, "Iva acquisti", "uno", "d"}, {1, "Iva vendite", "", "a"}});
            auto* window = show(new regxx);
            type(window, QStringLiteral("text1"), QStringLiteral("AFF"));
            QTest::keyClick(find(window, QStringLiteral("text1")), Qt::Key_Tab);
            // Makes sure the stored description has arrived before it is typed over; otherwise a
            // late load could undo the change unnoticed.
            ASSERT_EQ(text(window, QStringLiteral("text2")), QStringLiteral("Affitto"));
            type(window, QStringLiteral("text2"), QStringLiteral("Affitto ufficio"));
            auto* account = find<QLineEdit>(window, QStringLiteral("conto(1)"));
            QTest::mouseClick(account, Qt::LeftButton);
            // Selects the stored account so that the typed name replaces it instead of being added
            // to it.
            account->selectAll();
            QTest::keyClicks(account, QStringLiteral("Nessun conto"));
            const int beeps = messages.beeps;
            move.leave(window, account);
            // One beep and the focus back in the account field are how the window refuses a name
            // it does not know. No message box is involved.
            EXPECT_EQ(messages.beeps, beeps + 1);
            ASSERT_EQ(QApplication::focusWidget(), account);
            account->selectAll();
            QTest::keyClicks(account, QStringLiteral("Abbuoni su vendite"));
            // With the key, the focus is still in the account field when the save is asked for.
            // The click takes the focus to the button first, so the two ways check the corrected
            // account at different moments.
            if (byKey)
                QTest::keyClick(account, Qt::Key_R, Qt::AltModifier);
            else
                click(window, QStringLiteral("command1"));
            auto* confirm = find<QPushButton>(window, QStringLiteral("command1"));
            // A button pressed by its shortcut stays down for a moment and emits its click when it
            // comes up again. Reading the archive before that would find the old scheme.
            EXPECT_TRUE(QTest::qWaitFor([confirm] { return !confirm->isDown(); }));

            EXPECT_TRUE(messages.shown.empty());
            const std::optional<AutoEntryScheme> saved = FindAutoEntryScheme(QStringLiteral("AFF"));
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->description, QStringLiteral("Affitto ufficio"));
            EXPECT_EQ(saved->rows[0].account, QStringLiteral("Iva acquisti"));
            EXPECT_EQ(saved->rows[1].account, QStringLiteral("Abbuoni su vendite"));
            // An empty code field is the sign that the window finished the save and cleared
            // itself.
            EXPECT_EQ(text(window, QStringLiteral("text1")), QString());
            window->close();
            // Stops at the first pass that fails, since the later ones would start from the state
            // it left behind.
            if (HasFailure())
                return;
        }
    }
}

// Only an empty account field passes unchecked: a single blank, a mastro or an unknown name is refused.
TEST_F(SchemeWindows, AnAccountFieldRefusesWhatIsNoPostableAccount)
{
    auto* window = show(new regxx);
    struct Case {
        const char* typed;
        bool accepted;
    };
    // The single blank is refused, so the field is not trimmed before the check for empty. The
    // accepted name comes last and shows that the field recovers after two refusals.
    for (const Case c : {Case{"", true}, Case{" ", false}, Case{"Nessun conto", false}, Case{"Iva vendite", true}}) {
        SCOPED_TRACE(c.typed);
        type(window, QStringLiteral("conto(0)"), QString::fromLatin1(c.typed));
        // Counted after the typing, so that just a beep caused by leaving the field is measured.
        const int beeps = messages.beeps;
        click(window, QStringLiteral("agg(0)"));
        EXPECT_EQ(messages.beeps - beeps, c.accepted ? 0 : 1);
        EXPECT_EQ(QApplication::focusWidget(), find(window, c.accepted ? QStringLiteral("agg(0)") : QStringLiteral("conto(0)")));
    }
    EXPECT_TRUE(messages.shown.empty());
    // Closed from an account field, the window leaves no search hint behind.
    click(window, QStringLiteral("conto(1)"));
    // The label belongs to the main window, so it can still be read after the scheme window has
    // closed.
    auto* hint = main->findChild<QLabel*>(QStringLiteral("Label1"));
    EXPECT_EQ(hint->text(), QStringLiteral("F5 ricerca facilitata"));
    window->close();
    EXPECT_EQ(hint->text(), QString());
}

// The settings' background options 1 to 3 colour the frames of the sides and their options (another
// option shows the background picture through them).
TEST_F(SchemeWindows, TheSidesTakeTheColourOfTheBackgroundOption)
{
    // Taken before the loop touches the setting. The colour is copied out of a temporary window,
    // which is destroyed at the end of this statement.
    const QColor design = regxx().findChild<QWidget*>(QStringLiteral("Frame1(0)"))->palette().color(QPalette::Window);
    // Option 0 comes last, after 3 has been in force, and must give the design colour again.
    const std::pair<double, QColor> cases[] = {{1, QColor(215, 240, 247)}, {2, QColor(195, 229, 247)}, {3, QColor(224, 224, 224)},
                                               {0, design}};
    for (const auto& [option, colour] : cases) {
        SCOPED_TRACE(option);
        // Set before the window is built, and a new window is built for each option, so the
        // colours are checked as construction leaves them.
        ParameterArchive.Read.DialogBackgroundOption = option;
        regxx window;
        for (const char* name : {"Frame1(13)", "Option1(13)", "Option2(0)"})
            EXPECT_EQ(window.findChild<QWidget*>(QString::fromLatin1(name))->palette().color(QPalette::Window), colour) << name;
    }
    // The parameters are global and outlive this test, so the option is put back for those that
    // run after it.
    ParameterArchive.Read.DialogBackgroundOption = 0;
}

TEST_F(SchemeWindows, ADeleteThatFailedKeepsTheSchemeShown)
{
    store("A", "Primo", {{0, "Iva acquisti", "uno", "d"}, {1, "Iva vendite", "", "a"}});
    store("B", "Secondo", {{0, "Iva vendite", "", "d"}, {1, "Iva acquisti", "", "a"}});
    auto* window = show(new regxx);
    type(window, QStringLiteral("text1"), QStringLiteral("A"));
    // Leaving the code loads the scheme, which must happen before it is deleted behind the
    // window's back.
    click(window, QStringLiteral("text2"));
    ASSERT_TRUE(DeleteAutoEntryScheme(QStringLiteral("A")));  // by another workstation
    click(window, QStringLiteral("command2"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore durante operazione sugli archivi"));
    EXPECT_EQ(text(window, QStringLiteral("text1")), QStringLiteral("A"));
    // The code and the rows are still there after the error, so the user loses nothing that was on
    // screen.
    EXPECT_EQ(shownRow(window, 0), (ShownRow{"Iva acquisti", "uno", "d"}));

    type(window, QStringLiteral("text1"), QStringLiteral("B"));
    click(window, QStringLiteral("text2"));
    click(window, QStringLiteral("command2"));
    // The count is unchanged from the failed attempt, so a delete that succeeds shows no message.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(FindAutoEntryScheme(QStringLiteral("B")));
    // The texts are emptied but row 0 keeps the "d" it had in scheme B, just as after a save.
    EXPECT_EQ(shownRow(window, 0), (ShownRow{"", "", "d"}));
    EXPECT_EQ(text(window, QStringLiteral("text2")), QString());
    window->close();
}

// Which fields of a row the entry window shows, enabled or not.
struct RowLook {
    bool account, words, debit, credit;
    bool operator==(const RowLook&) const = default;
};

// The state is passed as a member function, so the same helper answers for isVisible and
// isEnabled. Visibility also depends on the parents, so the window must be on screen for a true
// result.
RowLook rowLook(QWidget* window, int k, bool (QWidget::*state)() const)
{
    const auto of = [&](const char* name) { return (window->findChild<QWidget*>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k))->*state)(); };
    return {of("conto"), of("agg"), of("dare"), of("avere")};
}

// Keeps the helpers of the scheme tests and adds the way into MCXX with a scheme already chosen.
class SchemeEntryWindow : public SchemeWindows {
protected:
    MCXX* openWithScheme()
    {
        // Row 2 has words and a side but no account, to show that such a row is not laid out. The
        // gaps up to rows 5 and 13 show that rows keep their own numbers instead of moving up.
        store("AFFITTO", "Affitto locali", {{0, "Abbuoni su acquisti", "mese", "d"}, {1, "Iva vendite", "", "a"}, {2, "", "vuota", "d"},
                                            {5, "Iva acquisti", "", "d"}, {13, "Abbuoni su vendite", "ult", "a"}});
        store("ALTRA", "", {{0, "Iva acquisti", "", "d"}});
        auto* window = show(new MCXX);
        // The list has the focus as soon as the window opens, so the code can be typed without
        // clicking on it first.
        EXPECT_EQ(QApplication::focusWidget(), find<QComboBox>(window, QStringLiteral("Combo1")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("AFFITTO"));
        // Leaving the list is what lays the scheme out; until then the typed code is just a
        // choice.
        click(window, QStringLiteral("text2"));
        return window;
    }
};

TEST_F(SchemeEntryWindow, TheSchemeIsLaidOutRowByRowOnItsSides)
{
    auto* window = show(new MCXX);
    // Before a scheme is chosen no row is shown at all, not even an empty one.
    for (int k = 0; k < MCXX::Rows; ++k)
        EXPECT_EQ(rowLook(window, k, &QWidget::isVisible), (RowLook{false, false, false, false})) << k;
    window->close();

    window = openWithScheme();
    auto* combo = find<QComboBox>(window, QStringLiteral("Combo1"));
    EXPECT_EQ(combo->count(), 2);
    // The list is locked while a scheme is laid out, so the code cannot change under the amounts.
    // "A&zzera" unlocks it again.
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_EQ(text(window, QStringLiteral("text4")), QStringLiteral("Affitto locali"));
    // A debit row shows its debit field alone and a credit row its credit field alone, each with
    // account and words. Rows missing from the map must be hidden.
    const std::map<int, RowLook> shown = {{0, {true, true, true, false}}, {1, {true, true, false, true}}, {5, {true, true, true, false}},
                                          {13, {true, true, false, true}}};
    for (int k = 0; k < MCXX::Rows; ++k) {
        SCOPED_TRACE(k);
        const auto it = shown.find(k);
        const RowLook hidden{false, false, false, false};
        EXPECT_EQ(rowLook(window, k, &QWidget::isVisible), it == shown.end() ? hidden : it->second);
        if (it != shown.end()) {
            // The account can be read but not changed here. The amount field of the other side
            // counts as enabled although it is hidden.
            EXPECT_EQ(rowLook(window, k, &QWidget::isEnabled), (RowLook{false, true, true, true}));
        }
    }
    EXPECT_EQ(text(window, QStringLiteral("conto(13)")), QStringLiteral("Abbuoni su vendite"));
    EXPECT_EQ(text(window, QStringLiteral("agg(13)")), QStringLiteral("ult"));
    // The words "vuota" stored in row 2 are not even copied into the hidden field.
    EXPECT_EQ(text(window, QStringLiteral("agg(2)")), QString());

    // "A&zzera" hides every row and empties all but the registration date and the code.
    type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
    type(window, QStringLiteral("text2"), QStringLiteral("12"));
    type(window, QStringLiteral("dare(0)"), QStringLiteral("100"));
    click(window, QStringLiteral("Command5"));
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), combo);
    EXPECT_EQ(combo->currentText(), QStringLiteral("AFFITTO"));
    EXPECT_EQ(text(window, QStringLiteral("text1")), QStringLiteral("15/03/") + year());
    for (const char* cleared : {"text2", "text3", "text4", "conto(0)", "agg(0)", "dare(0)"})
        EXPECT_EQ(text(window, QString::fromLatin1(cleared)), QString()) << cleared;
    for (int k = 0; k < MCXX::Rows; ++k)
        EXPECT_EQ(rowLook(window, k, &QWidget::isVisible), (RowLook{false, false, false, false})) << k;
    EXPECT_TRUE(messages.shown.empty());
    window->close();
}

TEST_F(SchemeEntryWindow, F6CopiesTheOtherSideOfTheRowAbove)
{
    // The sides run debit, credit, debit, debit, so that row 3 has a row above it on its own side.
    store("F6", "", {{0, "Iva acquisti", "", "d"}, {1, "Iva vendite", "", "a"}, {2, "Abbuoni su acquisti", "", "d"},
                     {3, "Abbuoni su vendite", "", "d"}});
    auto* window = show(new MCXX);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("F6"));
    click(window, QStringLiteral("text2"));
    type(window, QStringLiteral("dare(0)"), QStringLiteral("250"));
    struct Case {
        const char* field;
        const char* expected;  // what the field shows after F6
    };
    // The first row has no row above; a debit above is no credit; a row above without amount gives nothing.
    const Case cases[] = {{"dare(0)", "250"}, {"avere(1)", "250,00"}, {"dare(2)", "250,00"}, {"dare(3)", ""}};
    // The order matters, as each copy feeds the next: dare(0) gives 250 to avere(1), and avere(1)
    // then gives it to dare(2). For dare(3) the row above has its amount in debit, so there is no
    // credit to copy.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto* field = find<NumericEdit>(window, QString::fromLatin1(c.field));
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_F6);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.expected));
    }
    window->close();
}

// A registration date refused as the user leaves it (by Tab, a click on the document number or on a
// row's amount; Shift+Tab reaches "Annulla" past the list laid out), corrected, the document date never entered, and "Registra" clicked or pressed by its
// key: the entry is posted on the date typed.
TEST_F(SchemeEntryWindow, AnEntryIsPostedOnTheDateCorrectedAfterARefusal)
{
    const RefusedMove refusedMoves[] = {
        {"Tab", [](QWidget*, QWidget* date) { QTest::keyClick(date, Qt::Key_Tab); }},
        {"a click on the number", [](QWidget* window, QWidget*) { click(window, QStringLiteral("text2")); }},
        {"a click on a row's amount", [](QWidget* window, QWidget*) { click(window, QStringLiteral("dare(0)")); }},
    };
    // The journal is not emptied between passes, so this count says how many lines to expect.
    int posted = 0;
    for (const auto& move : refusedMoves) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(move.way) + (byKey ? ", Alt+R" : ", a click on Registra"));
            auto* window = openWithScheme();
            auto* date = find<QLineEdit>(window, QStringLiteral("text1"));
            // Day 15 of month 13, a date that cannot exist.
            type(window, QStringLiteral("text1"), QStringLiteral("1513") + year());
            expectDateRefused(window, date, move);
            // A fatal failure inside a helper ends the helper alone, so the test has to ask for it
            // and stop by itself.
            if (HasFatalFailure())
                return;
            type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
            // The entry balances: 100 and 20 in debit against 50 and 70 in credit, 120 on each
            // side.
            type(window, QStringLiteral("dare(0)"), QStringLiteral("100"));
            type(window, QStringLiteral("avere(1)"), QStringLiteral("50"));
            type(window, QStringLiteral("dare(5)"), QStringLiteral("20"));
            type(window, QStringLiteral("avere(13)"), QStringLiteral("70"));
            pressRegistra(find<QPushButton>(window, QStringLiteral("command1")), byKey);
            // The text after the check is evaluated on failure alone, so front() is not called on
            // an empty list.
            EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
            const QStringList lines = dump("mc");
            // One heading line and four lines for each entry posted so far: 5 after the first
            // pass, 9 after the second, 25 after the sixth.
            ASSERT_EQ(lines.size(), 1 + 4 * ++posted);
            // Looks at the last four lines, which are the ones this pass has added.
            for (int i = lines.size() - 4; i < lines.size(); ++i)
                EXPECT_TRUE(lines[i].contains(year() + QStringLiteral("0315"))) << lines[i].toStdString();
            window->close();
            if (HasFailure())
                return;
        }
    }
}

TEST_F(SchemeEntryWindow, APostedEntryKeepsTheDateAndTheCodeForTheNext)
{
    auto* window = openWithScheme();
    type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
    type(window, QStringLiteral("text2"), QStringLiteral("12"));
    type(window, QStringLiteral("dare(0)"), QStringLiteral("100"));
    type(window, QStringLiteral("avere(1)"), QStringLiteral("50"));
    type(window, QStringLiteral("dare(5)"), QStringLiteral("20"));
    type(window, QStringLiteral("avere(13)"), QStringLiteral("70"));
    click(window, QStringLiteral("command1"));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    QStringList lines = dump("mc");
    ASSERT_EQ(lines.size(), 5);
    // The description posted is that of the scheme, a blank and the row's own words: "Affitto
    // locali" and "mese".
    EXPECT_TRUE(lines[1].contains(QStringLiteral("| 00015 | 100 | 0 | 1 | Affitto locali mese |"))) << lines[1].toStdString();
    // Row 13 of the window is the fourth line of the journal, as the rows without an account take
    // no place there.
    EXPECT_TRUE(lines[4].contains(QStringLiteral("| 00020 | 0 | 70 | 1 | Affitto locali ult |"))) << lines[4].toStdString();

    // The next entry: the list left unchanged lays the scheme out again under the same date.
    auto* combo = find<QComboBox>(window, QStringLiteral("Combo1"));
    EXPECT_EQ(QApplication::focusWidget(), combo);
    // The code left by the first entry is still in the list, so moving off it is enough to lay the
    // rows out again.
    click(window, QStringLiteral("text2"));
    EXPECT_FALSE(combo->isEnabled());
    QTest::keyClicks(find<QLineEdit>(window, QStringLiteral("text2")), QStringLiteral("13"));
    // Debits of 10 and 5 against credits of 10 and 5, so this entry balances as well.
    type(window, QStringLiteral("dare(0)"), QStringLiteral("10"));
    type(window, QStringLiteral("avere(1)"), QStringLiteral("10"));
    type(window, QStringLiteral("dare(5)"), QStringLiteral("5"));
    type(window, QStringLiteral("avere(13)"), QStringLiteral("5"));
    click(window, QStringLiteral("command1"));
    EXPECT_TRUE(messages.shown.empty());
    lines = dump("mc");
    ASSERT_EQ(lines.size(), 9);
    // The fifth journal line opens the second entry, after the heading and four lines. It has the
    // date typed for the first entry and the new number 13, padded to six digits.
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("00000005 | ") + year() + QStringLiteral("0315 | 000013 |"))) << lines[5].toStdString();
    window->close();
}

TEST_F(SchemeEntryWindow, EscInTheListAndTheDocumentDateCaptionClose)
{
    QPointer<MCXX> window = show(new MCXX);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Carries out deletions put off with deleteLater, which otherwise wait for the event loop. The
    // pointer would still be set without it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    window = openWithScheme();
    click(window, QStringLiteral("Label3"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // Only the heading is left in the dump: closing with a scheme laid out posts nothing.
    EXPECT_TRUE(dump("mc").size() == 1);
}

} // namespace
