// The leave-field idiom every window uses.
#include "core/windows/focus/LeaveField.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/focus/ButtonFocus.h"
#include "core/windows/focus/ChildWindowFrame.h"
#include "core/windows/focus/ClosingButtons.h"
#include "core/windows/focus/SelectOnEntry.h"
#include "support/FocusSteps.h"
#include "support/ScriptedMessages.h"
#include "support/WidgetTestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A rule that counts how often it is asked and refuses while `refuses` says so, with the beep alone
// as an account field refuses.
FieldRule Probe(int& asked, std::function<bool()> refuses = nullptr)
{
    return [&asked, refuses = std::move(refuses)]() -> std::optional<Refusal> {
        ++asked;
        if (refuses && refuses())
            return Refusal{};
        return std::nullopt;
    };
}

FieldRule Refusing()
{
    return [] { return std::optional<Refusal>(Refusal{}); };
}

bool Always()
{
    return true;
}

class LeaveField : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{field, combo, other})
            layout->addWidget(w);
        combo->setEditable(true);
        combo->addItems({"uno", "due"});
        onLeave(field, Probe(fieldLeft), nullptr);
        onLeave(combo, Probe(comboLeft), nullptr);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    WidgetTestApp app;
    ScriptedMessagePresenter messages;
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    QComboBox* combo = new QComboBox(&window);
    QLineEdit* other = new QLineEdit(&window);
    int fieldLeft = 0;
    int comboLeft = 0;
};

TEST_F(LeaveField, RunsWhenTheFocusMovesToAnotherControlOfTheWindow)
{
    LeaveByTab(field);
    EXPECT_EQ(fieldLeft, 1);
    EXPECT_EQ(comboLeft, 0);
    LeaveByTab(combo);  // the focus sits in the combo's own entry
    EXPECT_EQ(comboLeft, 1);
    other->setFocus();
    field->setFocus();
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(fieldLeft, 2);
}

TEST_F(LeaveField, KeepsStillWhenAnotherWindowOrAPopupTakesTheFocus)
{
    field->setFocus();
    const AnotherWindowActive elsewhere;
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(fieldLeft, 0);

    combo->setFocus();  // a real leave of the field
    ASSERT_EQ(fieldLeft, 1);
    combo->showPopup();
    combo->hidePopup();
    QMenu menu(&window);
    menu.addAction(QStringLiteral("voce"));
    QTimer::singleShot(0, &menu, &QMenu::close);
    menu.exec(combo->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(comboLeft, 0);
    EXPECT_EQ(fieldLeft, 1);
}

// A click from another window straight into a control of this one reaches it before the window
// is active: the field the focus was in is left and the control clicked entered, once, when the
// window becomes active; a field refusing its text takes the focus back, and the control clicked
// is not entered. A click back into the control the focus is already in is no move.
TEST_F(LeaveField, AClickFromAnotherWindowLeavesTheFieldAndEntersTheControlClicked)
{
    int otherEntered = 0;
    onEnter(other, [&] { ++otherEntered; });
    for (const bool refusing : {false, true}) {
        SCOPED_TRACE(refusing ? "refusing" : "accepting");
        other->setFocus();
        field->setFocus();
        fieldLeft = otherEntered = 0;
        auto refuse = std::make_shared<bool>(refusing);
        onLeave(field, [refuse]() -> std::optional<Refusal> {
            if (*refuse)
                return Refusal{};
            return std::nullopt;
        }, nullptr);
        ClickFromAnotherWindow(other);
        *refuse = false;
        EXPECT_EQ(fieldLeft, 1);
        EXPECT_EQ(otherEntered, refusing ? 0 : 1);
        EXPECT_EQ(QApplication::focusWidget(), refusing ? static_cast<QWidget*>(field) : other);
    }
    other->setFocus();
    fieldLeft = otherEntered = 0;
    ClickFromAnotherWindow(other);
    EXPECT_EQ(otherEntered, 0);
    EXPECT_EQ(fieldLeft, 0);
}

// A field refusing its text keeps the focus, and the control the user headed for is not entered:
// what its entry does (a date's template, a selection) is not done, whichever way the user went.
TEST_F(LeaveField, ARefusedMoveLeavesTheControlItHeadedForAsItWas)
{
    auto* headed = new EditField(&window);
    window.layout()->addWidget(headed);
    headed->show();
    SelectAllOnEntry(headed);
    int entered = 0;
    onEnter(headed, [&] {
        ++entered;
        headed->setText(QStringLiteral("__/__/2026"));
    });
    onLeave(field, Refusing(), nullptr);
    QWidget::setTabOrder(field, headed);
    const struct {
        const char* way;
        std::function<void()> go;
    } ways[] = {
        {"Tab", [this] { QTest::keyClick(field, Qt::Key_Tab); }},
        {"a click", [&] { QTest::mouseClick(headed, Qt::LeftButton); }},
        {"a click from another window", [&] { ClickFromAnotherWindow(headed); }},
        {"the focus given to it", [&] { headed->setFocus(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        field->setFocus();
        headed->setText(QStringLiteral("1234"));
        fieldLeft = entered = 0;
        way.go();
        QApplication::processEvents();
        EXPECT_EQ(fieldLeft, 1);
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(entered, 0);
        EXPECT_EQ(headed->text(), QStringLiteral("1234"));
        EXPECT_EQ(headed->selectedText(), QString());
    }
}

// Two fields that both refuse their text and take the focus back: the focus passes through the
// second on its way back to the first, which the user never left, so its check does not run.
TEST_F(LeaveField, AFieldTheFocusOnlyPassesThroughIsNotLeft)
{
    int otherLeft = 0;
    onLeave(field, Refusing(), nullptr);
    onLeave(other, Probe(otherLeft, Always), nullptr);
    field->setFocus();
    other->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(fieldLeft, 1);
    EXPECT_EQ(otherLeft, 0);
    combo->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(fieldLeft, 2);
    EXPECT_EQ(comboLeft, 0);
}

// A frame around the field taking the focus (a child window's frame handing it on) is no leave: a
// field refusing its text would take the focus back and the frame take it again, without end.
TEST_F(LeaveField, TheFocusTakenByAFrameAroundTheFieldIsNoLeave)
{
    auto* frame = new QFrame(&window);
    frame->setFocusPolicy(Qt::StrongFocus);
    auto* inner = new QLineEdit(frame);
    frame->show();
    int innerLeft = 0;
    onLeave(inner, Probe(innerLeft, Always), nullptr);
    inner->setFocus();
    frame->setFocus();
    EXPECT_EQ(innerLeft, 0);
    inner->setFocus();  // as the frame hands it on
    other->setFocus();
    EXPECT_EQ(innerLeft, 1);
    EXPECT_EQ(QApplication::focusWidget(), inner);
    // A frame that keeps the focus: going on from it to another control leaves the field.
    frame->setFocus();
    other->setFocus();
    EXPECT_EQ(innerLeft, 2);
    EXPECT_EQ(QApplication::focusWidget(), inner);
}

// A field that refuses its text holds the focus, but a button that closes the window without
// saving still closes it: its check waits while the focus is on that button and runs when the
// focus goes on from there to another control, not when it comes back to the field.
TEST_F(LeaveField, AButtonClosingWithoutSavingClosesWhateverTheFieldHolds)
{
    auto* cancel = new QPushButton(QStringLiteral("&Annulla"), &window);
    window.layout()->addWidget(cancel);
    cancel->show();
    window.layout()->activate();
    ClosesWithoutSaving(cancel);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QWidget::close);
    int refused = 0;
    onLeave(other, Probe(refused, Always), nullptr);

    const struct {
        const char* path;
        std::vector<QWidget*> focus;  // the controls the focus goes to after the field, in order
        int checks;                   // the field's checks run
    } cases[] = {
        {"to the button and back", {cancel, other}, 0},
        {"on from the button", {cancel, field}, 1},
        {"on from the button to the combo", {cancel, combo}, 1},
    };
    for (const auto& c : cases) {
        other->setFocus();
        refused = 0;
        for (QWidget* next : c.focus)
            next->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(refused, c.checks) << c.path;
        EXPECT_EQ(QApplication::focusWidget(), c.checks > 0 ? other : c.focus.back()) << c.path;
    }

    other->setFocus();
    refused = 0;
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, cancel->mapTo(&window, cancel->rect().center()));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(refused, 0);
}

// A check that shows a message box gives the focus back while the box is going away: the field is
// entered again all the same, as when the check shows no box, and only once.
TEST_F(LeaveField, AFieldACheckTakesTheFocusBackToAfterABoxIsEnteredAgain)
{
    int entered = 0;
    onEnter(field, [&] { ++entered; });
    messages.whileShown = [this] {
        QDialog box(&window);
        QTimer::singleShot(0, &box, &QDialog::accept);
        box.exec();
    };
    onLeave(field, [] { return std::optional<Refusal>(Refusal{QStringLiteral("Rifiutato")}); }, nullptr);
    field->setFocus();
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window.focusWidget(), field);
    EXPECT_EQ(fieldLeft, 1);
    EXPECT_EQ(entered, 1);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(entered, 1);
}

// Another receiver of the focus notices, heard before the handlers, that moves the focus on from
// the control it reached (as a child window's frame taking the focus hands it on to a control):
// the handlers take the move from where the focus was to where it is, whichever notice comes
// first, so the field left is checked once, the control passed through is neither entered nor
// left, and the control reached is entered unless the field kept the focus.
TEST(FocusNotices, AMoveAnotherReceiverCarriesOnIsTheMoveToWhereTheFocusIs)
{
    WidgetTestApp app;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* passed = new QLineEdit(&window);
    auto* reached = new QLineEdit(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{field, passed, reached})
        layout->addWidget(w);
    QObject::connect(qApp, &QApplication::focusChanged, &window, [&](QWidget*, QWidget* now) {
        if (now == passed)
            reached->setFocus(Qt::TabFocusReason);
    });
    bool refusing = false;
    int fieldLeft = 0, passedCrossed = 0, reachedEntered = 0;
    onLeave(field, Probe(fieldLeft, [&] { return refusing; }), nullptr);
    onEnter(passed, [&] { ++passedCrossed; });
    onLeave(passed, Probe(passedCrossed), nullptr);
    onEnter(reached, [&] { ++reachedEntered; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "refusing" : "accepting");
        refusing = false;
        field->setFocus();
        refusing = refuse;
        fieldLeft = passedCrossed = reachedEntered = 0;
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(fieldLeft, 1);
        EXPECT_EQ(reachedEntered, refuse ? 0 : 1);
        EXPECT_EQ(passedCrossed, 0);
        EXPECT_EQ(QApplication::focusWidget(), refuse ? field : reached);
        // Another program and back: no move.
        {
            const AnotherWindowActive elsewhere;
        }
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_EQ(fieldLeft, 1);
        EXPECT_EQ(reachedEntered, refuse ? 0 : 1);
        EXPECT_EQ(passedCrossed, 0);
    }
}

// Handlers that pass the focus to each other without end are a fault of the program: the moves
// handed inside one another stop at a bound, the program lives, the move left unhanded is told,
// and the handlers go on from where the focus is.
TEST_F(LeaveField, HandlersPassingTheFocusToAndFroStopAtABound)
{
    int otherEntered = 0;
    onEnter(field, [this] { other->setFocus(); });
    onEnter(other, [&] {
        ++otherEntered;
        field->setFocus();
    });
    field->setObjectName(QStringLiteral("field"));
    other->setObjectName(QStringLiteral("other"));
    window.setObjectName(QStringLiteral("window"));
    combo->setFocus();
    comboLeft = 0;
    field->setFocus();
    EXPECT_EQ(FocusMovesLeftUnhanded(), QStringList{QStringLiteral("other (window) -> field (window)")});
    ForgetFocusMovesLeftUnhanded();
    EXPECT_EQ(otherEntered, 2);
    EXPECT_EQ(comboLeft, 1);
    ASSERT_EQ(QApplication::focusWidget(), field);
    // The focus is where the handlers see it: the field is left once from there.
    fieldLeft = 0;
    combo->setFocus();
    EXPECT_EQ(fieldLeft, 1);
    EXPECT_TRUE(FocusMovesLeftUnhanded().isEmpty());
}

// Two child windows in a main window's area, framed as the program frames them, each with two
// fields; the first field of the first window refuses its text, as an account field does (the focus
// back and a beep), or with a box.
class ChildWindowFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.setCentralWidget(area);
        main.resize(800, 600);
        for (auto* child : {first, second}) {
            auto* layout = new QVBoxLayout(child);
            for (int i = 0; i < 2; ++i) {
                auto* field = new QLineEdit(child);
                field->setObjectName(QStringLiteral("text%1").arg(i + 1));
                layout->addWidget(field);
            }
        }
        refusing = first->findChild<QLineEdit*>(QStringLiteral("text1"));
        next = first->findChild<QLineEdit*>(QStringLiteral("text2"));
        onLeave(refusing, [this] {
            ++checks;
            return refusal;
        }, nullptr);
        messages.whileShown = [this] {
            if (box)
                box();
        };
        onEnter(refusing, [this] { ++entries; });
        firstFrame = AddChildWindow(area, first);
        secondFrame = AddChildWindow(area, second);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        area->setActiveSubWindow(firstFrame);
        refusing->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), refusing);
        checks = entries = 0;
    }

    QLineEdit* secondField() const { return second->findChild<QLineEdit*>(QStringLiteral("text2")); }

    WidgetTestApp app;
    ScriptedMessagePresenter messages;
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
    QWidget* first = new QWidget;
    QWidget* second = new QWidget;
    QMdiSubWindow* firstFrame = nullptr;
    QMdiSubWindow* secondFrame = nullptr;
    QLineEdit* refusing = nullptr;
    QLineEdit* next = nullptr;
    int checks = 0;
    int entries = 0;
    // What the field's rule answers: the beep alone, a message, or none (accepted).
    std::optional<Refusal> refusal = Refusal{};
    // A real modal box standing for the message while it is shown.
    std::function<void()> box;
};

// Turning to another child window, whichever way, is no move out of the field: its check does not
// run, and the other window takes the focus. Coming back brings the focus to the field, and that is
// no move either.
TEST_F(ChildWindowFocus, AnotherChildWindowTurnedToLeavesTheFieldAsItIs)
{
    QPointer<QWidget> opened;
    const struct {
        const char* way;
        std::function<void()> turn;
        std::function<QWidget*()> reached;
    } ways[] = {
        {"its field given the focus", [this] { secondField()->setFocus(); }, [this] { return secondField(); }},
        {"a click on its field", [this] { QTest::mouseClick(secondField(), Qt::LeftButton); }, [this] { return secondField(); }},
        {"its frame activated", [this] { area->setActiveSubWindow(secondFrame); }, [this] { return second->focusWidget(); }},
        {"a child window opened and activated",
         [&] {
             opened = new QLineEdit;
             QMdiSubWindow* frame = AddChildWindow(area, opened);
             frame->setAttribute(Qt::WA_DeleteOnClose);
             frame->show();
             area->setActiveSubWindow(frame);
         },
         [&] { return opened.data(); }},
    };
    for (const auto& way : ways) {
        area->setActiveSubWindow(firstFrame);
        refusing->setFocus();
        checks = entries = 0;
        way.turn();
        QApplication::processEvents();
        EXPECT_EQ(checks, 0) << way.way;
        EXPECT_EQ(QApplication::focusWidget(), way.reached()) << way.way;

        area->setActiveSubWindow(firstFrame);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), refusing) << way.way;
        EXPECT_EQ(checks, 0) << way.way;
        EXPECT_EQ(entries, 0) << way.way;
        if (opened)
            opened->parentWidget()->close();
    }
    // Inside its own window the field is left, checked once, and keeps the focus.
    QTest::keyClick(refusing, Qt::Key_Tab);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(QApplication::focusWidget(), refusing);
}

// A click from another child window straight into another control of the field's window is a move
// inside that window: the field is left and checked once, and keeps the focus.
TEST_F(ChildWindowFocus, AClickFromAnotherChildWindowIntoAnotherControlLeavesTheField)
{
    area->setActiveSubWindow(secondFrame);
    secondField()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(checks, 0);
    QTest::mouseClick(next, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(QApplication::focusWidget(), refusing);
    EXPECT_EQ(area->activeSubWindow(), firstFrame);
}

// The main window minimised and restored hides and shows its child windows for a while: each keeps
// the control its focus was in, so a click from another child window into another control of the
// field's window is still a move from the field, checked once, and a button of that window clicked
// from the other one checks the field first.
TEST_F(ChildWindowFocus, TheMainWindowMinimisedKeepsWhereEachChildWindowsFocusWas)
{
    auto* button = new QPushButton(QStringLiteral("&Registra"), first);
    first->layout()->addWidget(button);
    button->show();
    ActOnlyFromFocus(button);
    QSignalSpy clicks(button, &QPushButton::clicked);
    const struct {
        const char* way;
        QWidget* clicked;
    } ways[] = {{"a click into its other field", next}, {"a click on its button", button}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        area->setActiveSubWindow(firstFrame);
        refusing->setFocus();
        area->setActiveSubWindow(secondFrame);
        secondField()->setFocus();
        QApplication::processEvents();
        main.showMinimized();
        QApplication::processEvents();
        main.showNormal();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        area->setActiveSubWindow(secondFrame);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), secondField());
        checks = 0;
        QTest::mouseClick(way.clicked, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(checks, 1);
        EXPECT_EQ(QApplication::focusWidget(), refusing);
        EXPECT_EQ(clicks.count(), 0);
    }
}

// A round of Tab through a child window, then its field refuses with a box: the window comes back
// after the box with the focus in the field, the check is not run again and the box is shown once.
// The frame takes no focus on the way round.
TEST_F(ChildWindowFocus, AWindowComingBackAfterTheBoxHasTheFocusInTheField)
{
    int boxes = 0;
    refusal = std::nullopt;
    QTest::keyClick(refusing, Qt::Key_Tab);
    QTest::keyClick(next, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), refusing);
    refusal = Refusal{QStringLiteral("Rifiutato")};
    box = [&] {
        ++boxes;
        QDialog shown(&main);
        QTimer::singleShot(0, &shown, &QDialog::accept);
        shown.exec();
    };
    checks = entries = 0;

    QTest::keyClick(refusing, Qt::Key_Tab);
    for (int round = 0; round < 3 && boxes < 4; ++round) {
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        QApplication::processEvents();
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(QApplication::focusWidget(), refusing);
}

// A click from another child window straight into a control of this one, refused by the field
// the window held: the window comes back later with the focus in that field, not in the control
// the click reached on its way (which the area would give it, once the window had gone to the back
// from that control and come back by a click into the field), and that is no move: no check, no
// box, whichever way it comes back.
TEST_F(ChildWindowFocus, AChildWindowComesBackToTheFieldThatRefusedAClick)
{
    const struct {
        const char* way;
        std::function<void()> back;
    } ways[] = {
        {"brought to the front", [this] { area->setActiveSubWindow(firstFrame); }},
        {"from another program",
         [this] {
             area->setActiveSubWindow(firstFrame);
             QApplication::processEvents();
             {
                 const AnotherWindowActive elsewhere;
             }
             main.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // The window goes to the back from its other control, the user comes back to the field by
        // a click from the other window, and later clicks from there into the other control.
        const auto keep = std::exchange(refusal, std::nullopt);
        area->setActiveSubWindow(firstFrame);
        next->setFocus();
        area->setActiveSubWindow(secondFrame);
        QApplication::processEvents();
        QTest::mouseClick(refusing, Qt::LeftButton);
        refusal = keep;
        area->setActiveSubWindow(secondFrame);
        QApplication::processEvents();
        checks = 0;
        QTest::mouseClick(next, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), refusing);
        ASSERT_EQ(checks, 1);
        area->setActiveSubWindow(secondFrame);
        QApplication::processEvents();
        checks = entries = 0;

        way.back();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), refusing);
        EXPECT_EQ(checks, 0);
        EXPECT_EQ(entries, 0);
    }
}

// The window whose field refuses its text closes: nothing of it is checked, and the focus handling
// keeps nothing of it; the other window's field refusing its text is not checked either.
TEST_F(ChildWindowFocus, AWindowClosedWhileItsFieldRefusesIsForgotten)
{
    int otherChecks = 0;
    QLineEdit* other = secondField();
    onLeave(other, Probe(otherChecks, Always), nullptr);
    area->setActiveSubWindow(secondFrame);
    other->setFocus();
    area->setActiveSubWindow(firstFrame);
    refusing->setFocus();
    checks = 0;
    first->setAttribute(Qt::WA_DeleteOnClose);
    firstFrame->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> gone(first);
    firstFrame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gone);
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(otherChecks, 0);
    // The program goes on: another window, its field, back again.
    const AnotherWindowActive elsewhere;
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    area->setActiveSubWindow(secondFrame);
    QApplication::processEvents();
    EXPECT_EQ(otherChecks, 0);
}

} // namespace
