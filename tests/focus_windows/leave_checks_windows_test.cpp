// Every window whose field check refuses a text and keeps the focus in the field, opened from the
// menu into the main window's area as a user does: the field refusing its text is left for
// nothing but another control of its own window. Turning to another window (chosen from the menu,
// clicked, or the main window's own controls) shows nothing and leaves the field as it is, and
// coming back finds the focus in it; a move inside the window shows the refusal once and gives
// the focus back to the field.
#include "FocusWindowFixture.h"

#include <QLineEdit>

namespace {

class LeaveChecks : public FocusWindowTest, public ::testing::WithParamInterface<RefusingField> {
protected:
    // The window of the row opened from the menu, the refused text typed into its field, which
    // keeps the focus.
    QWidget* openAndTypeRefusedText()
    {
        const RefusingField& row = GetParam();
        choose(row.key);
        QWidget* const shown = window(QLatin1String(row.window));
        if (!shown)
            return nullptr;
        auto* field = find<QWidget>(shown, QLatin1String(row.field));
        if (!field)
            return nullptr;
        EXPECT_TRUE(typeRefusedText(field, row)) << FocusedControl();
        settle();
        takeMessages();
        takeBeeps();
        EXPECT_EQ(QApplication::focusWidget(), field) << FocusedControl();
        return field;
    }

    void expectRefusedOnce(QWidget* field, const std::string& how)
    {
        const QString wanted = QString::fromUtf8(GetParam().message);
        EXPECT_EQ(Joined(takeMessages()), wanted.toStdString()) << how;
        EXPECT_EQ(takeBeeps(), 1) << how;
        EXPECT_EQ(QApplication::focusWidget(), field) << how << ": " << FocusedControl();
    }
};

std::string rowName(const ::testing::TestParamInfo<RefusingField>& info)
{
    std::string name = std::string(info.param.window) + "_" + info.param.field;
    std::erase_if(name, [](char c) { return c == '(' || c == ')'; });
    return name;
}

TEST_P(LeaveChecks, AnotherWindowTurnedToLeavesTheFieldAsItIs)
{
    QPointer<QWidget> field = openAndTypeRefusedText();
    ASSERT_TRUE(field);
    QMdiSubWindow* const own = frameOf(window(QLatin1String(GetParam().window)));
    ASSERT_NE(own, nullptr);
    const QString text = qobject_cast<QLineEdit*>(field) ? qobject_cast<QLineEdit*>(field)->text() : QString();

    // Another window chosen from the menu opens and takes the focus; the field shows nothing.
    choose("d3");
    QWidget* const opened = window(QStringLiteral("VISPC"));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), frameOf(opened));
    EXPECT_TRUE(opened->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(Joined(takeMessages()), "");
    EXPECT_EQ(takeBeeps(), 0);
    ASSERT_TRUE(field);
    EXPECT_EQ(own->focusWidget(), field);

    // Back to the field's window: the focus is in the field, and that is no move.
    main->mdiArea()->setActiveSubWindow(own);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), field) << FocusedControl();
    EXPECT_EQ(Joined(takeMessages()), "");
    EXPECT_EQ(takeBeeps(), 0);

    // A click into the other window, and the main window's own area, leave it as it is too.
    main->mdiArea()->setActiveSubWindow(frameOf(opened));
    settle();
    main->mdiArea()->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_EQ(Joined(takeMessages()), "");
    EXPECT_EQ(takeBeeps(), 0);
    main->mdiArea()->setActiveSubWindow(own);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), field) << FocusedControl();
    if (auto* edit = qobject_cast<QLineEdit*>(field.data())) {
        EXPECT_EQ(edit->text(), text);
    }

    // A move inside the window is refused once, and the focus stays.
    QTest::keyClick(field, Qt::Key_Tab);
    settle();
    expectRefusedOnce(field, "Tab");

    // The window closed while the field refuses its text goes, and nothing is shown.
    own->close();
    settle();
    EXPECT_FALSE(field);
    EXPECT_EQ(Joined(takeMessages()), "");
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, LeaveChecks, ::testing::ValuesIn(RefusingFields), rowName);

class RefusalOnTheWay : public FocusWindowTest {};

// A registration date refused in the generic entry, left by Shift+Tab for "Annulla" (the frame of
// the window hands the focus on), then Tab on from there: the focus comes round to the date, which
// was never left, and the frame handing the focus on once more is no move; Tab from the date then
// refuses it once.
TEST_F(RefusalOnTheWay, ADateLeftForAnnullaIsRefusedOnceWhenTheFocusGoesOn)
{
    choose("sb1");
    QWidget* const entry = window(QStringLiteral("MCMG"));
    ASSERT_NE(entry, nullptr);
    auto* date = find<QWidget>(entry, QStringLiteral("text1"));
    ClickOnTheDay(date);
    TypeText(date, QStringLiteral("3213"));
    QTest::keyClick(date, Qt::Key_Backtab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(entry, QStringLiteral("command4")));
    EXPECT_EQ(Joined(takeMessages()), "");
    // Tab from the last control comes round to the date again, which was never left.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(Joined(takeMessages()), "");
    EXPECT_EQ(QApplication::focusWidget(), date) << FocusedControl();
    QTest::keyClick(date, Qt::Key_Tab);
    settle();
    EXPECT_EQ(Joined(takeMessages()), "La data inserita non è valida");
    EXPECT_EQ(QApplication::focusWidget(), date) << FocusedControl();
}

} // namespace
