// The password prompt PASS and the password change PASSW, driven through their controls.
#include "CompanyWindowFixture.h"
#include "support/FocusSteps.h"
#include "company/CompanyChoice.h"
#include "company/CompanyPassword.h"
#include "company/windows/PASS.h"
#include "company/windows/PASSW.h"
#include "shell/windows/ProgramEnd.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class PasswordWindows : public CompanyWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it installs the test companies and opens the company
        // archive, and only then is there a company to open.
        CompanyWindowTest::SetUp();
        ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Azienda di prova"), thisYear()));
    }
};

TEST_F(PasswordWindows, PromptRefusesFiveWrongEntriesAndEndsAtTheSixth)
{
    // Set only in the record in memory, not written to the archive. The prompt is checked against
    // this record.
    CompanyArchive.Read.Password = HashCompanyPassword(QStringLiteral("Giusta"));
    auto* prompt = new PASS;
    prompt->show();
    auto* field = find<QLineEdit>(prompt, "text1");
    EXPECT_EQ(field->maxLength(), 15);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    for (int wrong = 1; wrong <= 5; ++wrong) {
        // Differs from the password only in the case of its first letter, so this also pins that
        // case counts.
        field->setText(QStringLiteral("giusta"));
        QTest::mouseClick(find<QPushButton>(prompt, "command1"), Qt::LeftButton);
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_FALSE(ProgramHasEnded()) << wrong;
    }
    // One beep for each of the five refusals. Counted before the sixth entry, so the test says
    // nothing about a beep at the end of the program.
    EXPECT_EQ(messages.beeps, 5);
    field->setText(QStringLiteral("sbagliata"));
    QTest::mouseClick(find<QPushButton>(prompt, "command1"), Qt::LeftButton);
    EXPECT_TRUE(ProgramHasEnded());
    // Deleted by hand, because this window was not given WA_DeleteOnClose.
    delete prompt;
}

TEST_F(PasswordWindows, PromptClosesOnTheRightPassword)
{
    CompanyArchive.Read.Password = HashCompanyPassword(QStringLiteral("Giusta"));
    QPointer<PASS> prompt = new PASS;
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    prompt->show();
    // Blanks around the entry are ignored: " Giusta " passes for "Giusta". Only the case and the
    // letters themselves have to agree.
    find<QLineEdit>(prompt, "text1")->setText(QStringLiteral(" Giusta "));
    QTest::mouseClick(find<QPushButton>(prompt, "command1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(prompt.isNull());
    EXPECT_FALSE(ProgramHasEnded());
}

TEST_F(PasswordWindows, ChangeAsksTheCurrentPasswordFirstAndRefusesBlanks)
{
    CompanyArchive.Read.Password = HashCompanyPassword(QStringLiteral("Vecchia"));
    QPointer<PASSW> window = new PASSW;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    auto* current = find<QLineEdit>(window, "text1");
    auto* fresh = find<QLineEdit>(window, "text2");
    auto* confirmation = find<QLineEdit>(window, "text3");
    // The new password and OK stay locked until the current password has been accepted, which
    // happens on leaving its field and not while typing.
    EXPECT_FALSE(fresh->isEnabled());
    EXPECT_FALSE(find<QPushButton>(window, "command1")->isEnabled());

    LeaveByTab(current);  // empty: nothing happens
    EXPECT_FALSE(fresh->isEnabled());
    // Wrong by its case alone: the field is emptied and the new password stays locked.
    current->setText(QStringLiteral("vecchia"));
    LeaveByTab(current);
    EXPECT_TRUE(current->text().isEmpty());
    EXPECT_FALSE(fresh->isEnabled());
    current->setText(QStringLiteral("Vecchia"));
    LeaveByTab(current);
    ASSERT_TRUE(fresh->isEnabled());

    // Taken here so that beeps of the refusals above do not count. Of the keys "a b" only the
    // blank is refused, which leaves "ab" and adds one beep.
    const int beeps = messages.beeps;
    QTest::keyClicks(fresh, QStringLiteral("a b"));
    EXPECT_EQ(fresh->text(), QStringLiteral("ab"));
    EXPECT_EQ(messages.beeps, beeps + 1);
    QTest::keyClicks(confirmation, QStringLiteral("ab"));
    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull());
    // The record holds a hash, so the new password is checked through the matching function and
    // not by comparing texts.
    EXPECT_TRUE(CompanyPasswordMatches(CompanyArchive.Read.Password, QStringLiteral("ab")));
}

// A wrong current password refused as the user leaves it (the field emptied, the focus back), the
// right one typed, the new one twice, and OK pressed with Space, or clicked once the user went back
// to the current password by Shift+Tab: the new password is stored and the window closes, the
// refusal told once.
TEST_F(PasswordWindows, OkStoresTheNewPasswordAfterARefusedOne)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Space on OK" : "a click on OK");
        // Set again on each pass, since the pass before has replaced it with "Nuova".
        CompanyArchive.Read.Password = HashCompanyPassword(QStringLiteral("Vecchia"));
        QPointer<PASSW> window = new PASSW;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->activateWindow();
        // The test follows real focus changes from field to field, and these need the active
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        auto* current = find<QLineEdit>(window, "text1");
        auto* fresh = find<QLineEdit>(window, "text2");
        auto* confirmation = find<QLineEdit>(window, "text3");
        current->setFocus();
        QTest::keyClicks(current, QStringLiteral("Sbagliata"));
        // Taken before the refusal, so that the final check for beeps + 1 covers everything from
        // here to the closing of the window.
        const int beeps = messages.beeps;
        QTest::keyClick(current, Qt::Key_Tab);
        // Waits instead of checking at once, as the focus leaves with the Tab and may come back
        // only through later events.
        ASSERT_TRUE(QTest::qWaitFor([current] { return QApplication::focusWidget() == current; }));
        EXPECT_EQ(messages.beeps, beeps + 1);
        EXPECT_TRUE(current->text().isEmpty());
        EXPECT_FALSE(fresh->isEnabled());

        QTest::keyClicks(current, QStringLiteral("Vecchia"));
        QTest::keyClick(current, Qt::Key_Tab);
        // Getting here with one Tab shows that the new field was unlocked in time to receive the
        // focus. Unlocked any later, it would have been skipped.
        ASSERT_EQ(QApplication::focusWidget(), fresh);
        QTest::keyClicks(fresh, QStringLiteral("Nuova"));
        QTest::keyClick(fresh, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), confirmation);
        QTest::keyClicks(confirmation, QStringLiteral("Nuova"));
        auto* ok = find<QPushButton>(window, "command1");
        if (byKey) {
            QTest::keyClick(confirmation, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), ok);
            // Space presses the button that holds the focus, hence the check just before it.
            QTest::keyClick(ok, Qt::Key_Space);
        } else {
            QTest::keyClick(confirmation, Qt::Key_Backtab, Qt::ShiftModifier);
            // Each step back goes to whichever control holds the focus by then. Only the end of
            // the way is checked: the current password.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_EQ(QApplication::focusWidget(), current);
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        QApplication::processEvents();
        EXPECT_TRUE(window.isNull()) << "OK did nothing";
        // Still the single beep of the first refusal: going back to the current password and
        // leaving it for OK must not refuse it again.
        EXPECT_EQ(messages.beeps, beeps + 1);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(CompanyPasswordMatches(CompanyArchive.Read.Password, QStringLiteral("Nuova")));
        // Null and harmless if the window closed as expected. Otherwise this removes the window
        // left open.
        delete window;
        // A failed EXPECT does not leave the function, so a failure in the first pass stops here
        // and does not blur the second.
        if (HasFailure())
            return;
    }
}

// No password is set in this test, so the company keeps the record it was opened with. Any text in
// the first field then unlocks both new fields.
TEST_F(PasswordWindows, WithoutAPasswordLeavingTheFirstFieldOpensTheNewOnes)
{
    auto* window = new PASSW;
    window->show();
    find<QLineEdit>(window, "text1")->setText(QStringLiteral("qualsiasi"));
    LeaveByTab(find<QLineEdit>(window, "text1"));
    EXPECT_TRUE(find<QLineEdit>(window, "text2")->isEnabled());
    EXPECT_TRUE(find<QLineEdit>(window, "text3")->isEnabled());
    delete window;
}

} // namespace
