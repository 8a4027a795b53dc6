// The account card and statement windows, on screen and in print, through their controls: a name
// or a date refused as it is left, corrected, and what the window then shows or prints.
#include "books/windows/STEC.h"
#include "books/windows/STSCHED.h"
#include "books/windows/vec.h"
#include "books/windows/visched.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/lists/ListViewControl.h"
#include "journal_windows/JournalWindowFixture.h"
#include "support/ChartEntries.h"
#include "support/FocusSteps.h"
#include "support/ScriptedPrint.h"

#include <QLabel>

namespace {

// A move out of a field, by the keyboard or a click on another control of its window.
struct Move {
    const char* way;
    const char* clicked;  // the control clicked; none: Tab, or Shift+Tab when `back`
    bool back = false;
};

class AccountCardWindows : public JournalWindowTest {
protected:
    void SetUp() override
    {
        JournalWindowTest::SetUp();
        TodayText = QStringLiteral("08/03/") + year();
        ASSERT_TRUE(PutChartEntry({.code = "00103", .name = "Società Forlì", .level = "c", .debit = 150, .credit = 50}));
        putJournalLine(1, QStringLiteral("1003"), 40, 0);
    }

    static void move(QWidget* window, const Move& how)
    {
        if (how.clicked)
            QTest::mouseClick(find<QWidget>(window, QLatin1String(how.clicked)), Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, how.back ? Qt::ShiftModifier : Qt::NoModifier);
    }
    // `field` holding a name no account has, left by `how`: the beep alone, the focus kept.
    void expectNameRefused(QWidget* window, const QString& field, const Move& how)
    {
        type(window, field, QStringLiteral("Nessuno"));
        messages.beeps = 0;
        move(window, how);
        EXPECT_EQ(messages.beeps, 1);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(window, field));
    }
    static QString label(QWidget* window, const char* name) { return find<QLabel>(window, QLatin1String(name))->text(); }
    static QString dmy(const char* day)
    {
        const QString typed = QString::fromLatin1(day);
        return typed.left(2) + QLatin1Char('/') + typed.mid(2) + QLatin1Char('/') + year();
    }

    ScriptedPreview preview;
};

// The card shows the figures of the name shown and nothing while the name refuses; the from-date
// refused keeps the date typed, and once corrected the card lists the lines of that account.
TEST_F(AccountCardWindows, TheCardIsOfTheNameShownAfterARefusedNameOrDate)
{
    struct Case {
        Move name;
        RefusedMove date;
    };
    const Case cases[] = {
        {{"Tab", nullptr}, {"Tab", [](QWidget*, QWidget* date) { QTest::keyClick(date, Qt::Key_Tab); }}},
        {{"Shift+Tab", nullptr, true}, {"Shift+Tab", [](QWidget*, QWidget* date) { QTest::keyClick(date, Qt::Key_Tab, Qt::ShiftModifier); }}},
        {{"a click on the date", "text1"},
         {"a click on the name", [](QWidget* window, QWidget*) { QTest::mouseClick(find<QWidget>(window, QStringLiteral("text2")), Qt::LeftButton); }}},
    };
    for (const auto& [how, dateMove] : cases) {
        SCOPED_TRACE(std::string(how.way) + ", " + dateMove.way);
        auto* window = show(new visched(visched::Account::ByName));
        type(window, QStringLiteral("text2"), QStringLiteral("Società Forlì"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(label(window, "Label11"), QStringLiteral("100,00"));
        // The from-date left as it starts: the card from the year's start, the focus on its lines.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), find<QWidget>(window, QStringLiteral("List1")));
        expectNameRefused(window, QStringLiteral("text2"), how);
        EXPECT_EQ(label(window, "Label11"), QString());
        type(window, QStringLiteral("text2"), QStringLiteral("Iva acquisti"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* from = find<QLineEdit>(window, QStringLiteral("text1"));
        ASSERT_EQ(QApplication::focusWidget(), from);
        EXPECT_EQ(label(window, "Label11"), QStringLiteral("0,00"));
        ClickOnTheDay(from);
        QTest::keyClicks(from, QStringLiteral("3213"));
        expectDateRefused(window, from, dateMove);
        EXPECT_EQ(from->text(), QStringLiteral("32/13/") + year());
        EXPECT_EQ(find<ListViewControl>(window, QStringLiteral("XPLV1"))->ListCount(), 0);
        ClickOnTheDay(from);
        QTest::keyClicks(from, QStringLiteral("0103"));
        QTest::keyClick(from, Qt::Key_Tab);
        auto* card = find<ListViewControl>(window, QStringLiteral("XPLV1"));
        ASSERT_EQ(card->ListCount(), 1);
        EXPECT_EQ(card->rowCells(0).value(4), QStringLiteral("Riga 1"));
        EXPECT_TRUE(messages.shown.empty());
        window->close();
    }
}

// A view chosen by a click while the name refuses: the move out of the field is refused once, no
// statement is shown; the name corrected shows the statement of the name shown.
TEST_F(AccountCardWindows, TheStatementIsOfTheNameShownAfterARefusedName)
{
    const Move moves[] = {{"Tab", nullptr}, {"Shift+Tab", nullptr, true}, {"a click on Storico", "Option2"}};
    for (const Move& how : moves) {
        SCOPED_TRACE(how.way);
        auto* window = show(new vec);
        expectNameRefused(window, QStringLiteral("text1"), how);
        EXPECT_EQ(label(window, "Label5"), QString());
        type(window, QStringLiteral("text1"), QStringLiteral("Società Forlì"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(label(window, "Label5"), QStringLiteral("100,00"));
        EXPECT_EQ(messages.beeps, 1);
        window->close();
    }
}

// "OK" of both prints (it has no key): the name refused by a move, or by OK clicked at once from
// the field, refuses once more at OK, the focus in the field and nothing printed; the name
// corrected and OK clicked from the field prints the name shown.
TEST_F(AccountCardWindows, ThePrintsAreOfTheNameShown)
{
    struct Print {
        const char* what;
        std::function<QWidget*()> open;
        QString heading;
    };
    const Print prints[] = {
        {"card", [] { return new STSCHED; }, QStringLiteral("Conto: Società Forlì")},
        {"statement", [] { return new STEC; }, QStringLiteral("Cliente: Società Forlì")},
    };
    // Shift+Tab from the name reaches "Annulla", which closes the window and checks nothing.
    const Move moves[] = {{"Tab", nullptr}, {"a click on the first option", "Option1"}, {"OK at once", "command1"}};
    for (const Print& print : prints) {
        for (const Move& how : moves) {
            SCOPED_TRACE(std::string(print.what) + ", " + how.way);
            QWidget* window = show(print.open());
            find<CheckBox>(window, QStringLiteral("Check2"))->setChecked(true);
            if (auto* from = window->findChild<QLineEdit*>(QStringLiteral("text2"))) {
                ClickOnTheDay(from);
                QTest::keyClicks(from, QStringLiteral("0101"));
                QTest::keyClick(from, Qt::Key_Tab);
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3112"));
            }
            expectNameRefused(window, QStringLiteral("text1"), how);
            auto* ok = find<QPushButton>(window, QStringLiteral("command1"));
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_EQ(messages.beeps, 2);
            EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(window, QStringLiteral("text1")));
            EXPECT_TRUE(preview.shown.empty());
            type(window, QStringLiteral("text1"), QStringLiteral("Società Forlì"));
            QTest::mouseClick(ok, Qt::LeftButton);
            ASSERT_EQ(preview.shown.size(), 1u);
            EXPECT_TRUE(preview.shown[0].pageText(1).contains(print.heading)) << preview.shown[0].pageText(1).join(u'\n').toStdString();
            EXPECT_TRUE(messages.shown.empty());
            preview.shown.clear();
            window->close();
        }
    }
}

// The card print's dates: the from-date refused by a move and corrected, OK clicked from a field
// left as it starts: the card runs from the date shown to the date meant, the from-date when
// "Alla data:" holds none, today when "Dalla data:" holds none.
TEST_F(AccountCardWindows, TheCardPrintRunsOverTheDatesShown)
{
    const RefusedMove moves[] = {
        {"Tab", [](QWidget*, QWidget* date) { QTest::keyClick(date, Qt::Key_Tab); }},
        {"Shift+Tab", [](QWidget*, QWidget* date) { QTest::keyClick(date, Qt::Key_Tab, Qt::ShiftModifier); }},
        {"a click on Alla data", [](QWidget* window, QWidget*) { QTest::mouseClick(find<QWidget>(window, QStringLiteral("text3")), Qt::LeftButton); }},
        {"a click on the name", [](QWidget* window, QWidget*) { QTest::mouseClick(find<QWidget>(window, QStringLiteral("text1")), Qt::LeftButton); }},
    };
    for (const RefusedMove& how : moves) {
        SCOPED_TRACE(how.way);
        auto* window = show(new STSCHED);
        find<CheckBox>(window, QStringLiteral("Check2"))->setChecked(true);
        type(window, QStringLiteral("text1"), QStringLiteral("Iva acquisti"));
        auto* from = find<QLineEdit>(window, QStringLiteral("text2"));
        auto* to = find<QLineEdit>(window, QStringLiteral("text3"));
        ClickOnTheDay(from);
        QTest::keyClicks(from, QStringLiteral("3213"));
        expectDateRefused(window, from, how);
        ClickOnTheDay(from);
        QTest::keyClicks(from, QStringLiteral("0103"));
        ClickOnTheDay(to);
        QTest::mouseClick(find<QPushButton>(window, QStringLiteral("command1")), Qt::LeftButton);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(to->text(), dmy("0103"));
        ASSERT_EQ(preview.shown.size(), 1u);
        const QStringList page = preview.shown[0].pageText(1);
        EXPECT_EQ(page.filter(QStringLiteral("Dalla data: ") + dmy("0103")).size(), 1) << page.join(u'\n').toStdString();
        EXPECT_EQ(page.filter(QStringLiteral("Alla  data: ") + dmy("0103")).size(), 1) << page.join(u'\n').toStdString();
        preview.shown.clear();
        window->close();
    }
    // OK clicked from "Dalla data:" as it starts: from today.
    auto* window = show(new STSCHED);
    find<CheckBox>(window, QStringLiteral("Check2"))->setChecked(true);
    type(window, QStringLiteral("text1"), QStringLiteral("Iva acquisti"));
    auto* to = find<QLineEdit>(window, QStringLiteral("text3"));
    ClickOnTheDay(to);
    QTest::keyClicks(to, QStringLiteral("3112"));
    auto* from = find<QLineEdit>(window, QStringLiteral("text2"));
    ClickOnTheDay(from);
    ASSERT_EQ(from->text(), YearDateMask);
    QTest::mouseClick(find<QPushButton>(window, QStringLiteral("command1")), Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(from->text(), TodayText);
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_EQ(preview.shown[0].pageText(1).filter(QStringLiteral("Dalla data: ") + TodayText).size(), 1);
    window->close();
}

} // namespace
