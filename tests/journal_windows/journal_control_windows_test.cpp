// The verification and the two journal prints, used through their controls.
#include "JournalWindowFixture.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/MaskedEdit.h"
#include "journal/windows/STMC.h"
#include "journal/windows/STMC1.h"
#include "journal/windows/VERPN.h"
#include "support/ScriptedPrint.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

class JournalControlWindows : public JournalWindowTest {
protected:
    // The day is written as day and month, so "0203" is 2 March. The tests rely on the line stored
    // under number n being printed as "Riga n".
    static void put(int number, const QString& day, double debit, double credit, const QString& kind = QStringLiteral("mg"))
    {
        putJournalLine(number, day, debit, credit, kind);
    }

    static void click(QWidget* window, const QString& name)
    {
        QTest::mouseClick(find<QWidget>(window, name), Qt::LeftButton);
    }
    QStringList texts() const
    {
        QStringList all;
        for (const auto& box : messages.shown)
            all << box.text;
        return all;
    }
    // Lines A and B of the previewed document's lines, without headings, rules and totals.
    QStringList printedDescriptions() const
    {
        QStringList found;
        // Not an ASSERT, since those can stand only in functions that return void. A wrong count
        // fails the test, but the lines are still gathered and returned.
        EXPECT_EQ(preview.shown.size(), 1u);
        for (const PageDocument& document : preview.shown)
            for (int page = 1; page <= document.pageCount(); ++page)
                for (const QString& line : document.pageText(page))
                    if (line.startsWith(QStringLiteral("  Riga ")))
                        found << line.mid(2, 7).trimmed();
        return found;
    }

    // GoogleTest builds a new fixture object for each test, so no document is carried over from
    // one test to the next.
    ScriptedPreview preview;
    ScriptedPrinter printer;
};

TEST_F(JournalControlWindows, TheVerificationTellsEachUnbalancedDayThenClosesItself)
{
    // 2 March has 100 in debit against 90 in credit, so it is out by 10,00; 5 March has 5 against
    // 5 and must not be mentioned.
    put(1, QStringLiteral("0203"), 100, 0);
    put(2, QStringLiteral("0203"), 0, 90);
    put(3, QStringLiteral("0503"), 5, 0);
    put(4, QStringLiteral("0503"), 0, 5);
    // QPointer turns null when the window is destroyed, so the test can ask whether it is gone
    // without touching a dead object.
    QPointer<VERPN> window = show(new VERPN);
    EXPECT_EQ(find<QProgressBar>(window, QStringLiteral("ProgressBar1"))->value(), 0);
    EXPECT_EQ(find<QLabel>(window, QStringLiteral("Label2"))->text(), QStringLiteral("Lettura dati"));
    EXPECT_TRUE(messages.shown.empty()) << "nothing is read before OK";
    click(window, QStringLiteral("command1"));
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("Sbilancio di 10,00 il giorno 02/03/") + year(),
                                    QStringLiteral("Operazione effettuata")}));
    // Gives the event loop one turn, in which a deletion put off until after the click is carried
    // out.
    QTest::qWait(0);
    EXPECT_TRUE(window.isNull()) << "the window closes after the final message";

    QPointer<VERPN> cancelled = show(new VERPN);
    click(cancelled, QStringLiteral("Command2"));
    QTest::qWait(0);
    EXPECT_TRUE(cancelled.isNull());
    // The two messages are those of the first window; the list was not cleared, so an unchanged
    // count means the second added none.
    EXPECT_EQ(messages.shown.size(), 2u) << "Annulla reads nothing";
}

TEST_F(JournalControlWindows, TheJournalPrintTakesItsDatesAndKindFromTheWindow)
{
    // Two lines fall in March and one on 6 April, past the to date typed below. The second has the
    // kind "fa", which Option3 picks out later.
    put(1, QStringLiteral("0203"), 10, 0);
    put(2, QStringLiteral("0503"), 0, 10, QStringLiteral("fa"));
    put(3, QStringLiteral("0604"), 7, 0);
    auto* window = show(new STMC);
    auto* text1 = find<MaskedEdit>(window, QStringLiteral("text1"));
    auto* text2 = find<MaskedEdit>(window, QStringLiteral("text2"));
    // The year is already in the field, so four typed digits complete a date: "0103" gives 1
    // March.
    EXPECT_EQ(text1->text(), QStringLiteral("__/__/") + year());
    EXPECT_TRUE(find<OptionButton>(window, QStringLiteral("Option1"))->isChecked());
    QTest::keyClicks(text1, QStringLiteral("0103"));
    QTest::keyClick(text1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), text2);
    EXPECT_EQ(text2->text(), QStringLiteral("__/__/") + year());
    // Letters are dropped with a beep; the digits fill the date.
    const int beeps = messages.beeps;
    QTest::keyClicks(text2, QStringLiteral("3x103"));
    EXPECT_EQ(messages.beeps, beeps + 1);
    EXPECT_EQ(text2->text(), QStringLiteral("31/03/") + year());
    // One click serves both prints of this test, as the window stays open and the second document
    // lands in the preview too.
    click(window, QStringLiteral("Check2"));
    click(window, QStringLiteral("command1"));
    EXPECT_EQ(printedDescriptions(), (QStringList{QStringLiteral("Riga 1"), QStringLiteral("Riga 2")}));

    // One kind only.
    preview.shown.clear();
    // The dates typed for the first print are still in force; the kind alone changes, and of the
    // two lines in March just the "fa" one is left.
    click(window, QStringLiteral("Option3"));
    click(window, QStringLiteral("command1"));
    EXPECT_EQ(printedDescriptions(), (QStringList{QStringLiteral("Riga 2")}));
    EXPECT_TRUE(messages.shown.empty());
    window->close();
}

TEST_F(JournalControlWindows, AToDateBeforeTheFromDateIsRefusedBeforeAnyOutput)
{
    put(1, QStringLiteral("0203"), 10, 0);
    auto* window = show(new STMC);
    auto* text1 = find<MaskedEdit>(window, QStringLiteral("text1"));
    auto* text2 = find<MaskedEdit>(window, QStringLiteral("text2"));
    QTest::keyClicks(text1, QStringLiteral("1503"));
    QTest::keyClick(text1, Qt::Key_Tab);
    QTest::keyClicks(text2, QStringLiteral("1403"));
    click(window, QStringLiteral("Check2"));
    click(window, QStringLiteral("command1"));
    // An ASSERT, because the next lines index the first message and would read past the end of an
    // empty list.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data finale è minore della data iniziale"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
    EXPECT_EQ(QApplication::focusWidget(), text2);
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_TRUE(printer.printed.empty());

    // The from date typed over after Shift+Tab; the to date passed through keeps its date, and
    // emptied it takes the from date: that single day.
    messages.shown.clear();
    QTest::keyClick(text2, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), text1);
    QTest::keyClicks(text1, QStringLiteral("0203"));
    QTest::keyClick(text1, Qt::Key_Tab);
    EXPECT_EQ(text2->text(), QStringLiteral("14/03/") + year());
    QTest::keyClick(text2, Qt::Key_Delete);
    QTest::keyClick(text2, Qt::Key_Tab);
    EXPECT_EQ(text2->text(), QStringLiteral("02/03/") + year());
    click(window, QStringLiteral("command1"));
    // With both dates on 2 March the line of that day is still printed, so the range includes its
    // two ends. It shows in the preview because Check2 has stayed ticked since the refused
    // attempt.
    EXPECT_EQ(printedDescriptions(), (QStringList{QStringLiteral("Riga 1")}));
    window->close();
}

TEST_F(JournalControlWindows, EscInTheFromDateClosesThePrintWindow)
{
    QPointer<STMC> window = show(new STMC);
    // The key is sent to the field and not to the window, since that is where the focus stands
    // when a user presses Esc.
    QTest::keyClick(find<MaskedEdit>(window, QStringLiteral("text1")), Qt::Key_Escape);
    QTest::qWait(0);
    EXPECT_TRUE(window.isNull());
}

TEST_F(JournalControlWindows, TheControlPrintStartsAtTheTypedNumber)
{
    put(1, QStringLiteral("0203"), 10, 0);
    put(2, QStringLiteral("0203"), 0, 10);
    put(3, QStringLiteral("0503"), 5, 0);
    auto* window = show(new STMC1);
    auto* Text1 = find<EditField>(window, QStringLiteral("Text1"));
    const int beeps = messages.beeps;
    // The letter and the minus sign are both dropped, with one beep each, which leaves "2" and a
    // beep count two higher.
    QTest::keyClicks(Text1, QStringLiteral("a2-"));
    EXPECT_EQ(Text1->text(), QStringLiteral("2"));
    EXPECT_EQ(messages.beeps, beeps + 2);
    click(window, QStringLiteral("Check1"));
    click(window, QStringLiteral("command1"));
    EXPECT_EQ(printedDescriptions(), (QStringList{QStringLiteral("Riga 2"), QStringLiteral("Riga 3")}));
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_TRUE(preview.shown[0].pageText(1).contains(QStringLiteral("000002 02/03/") + year() + QStringLiteral("      0 //")));

    // Without the preview the document goes straight to the printer.
    preview.shown.clear();
    // The second click on the same box unticks it. The typed number is not entered again before
    // this print.
    click(window, QStringLiteral("Check1"));
    click(window, QStringLiteral("command1"));
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_EQ(printer.printed.size(), 1u);
    window->close();
}

} // namespace
