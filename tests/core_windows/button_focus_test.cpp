// Command buttons act only from the focus: a field refusing its text keeps it, and the button
// does nothing, however it was pressed.
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/frame/ProgramWindow.h"
#include "support/FocusSteps.h"
#include "support/ScriptedMessages.h"
#include "support/WidgetTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

class ButtonFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        command1->setDefault(true);
        onLeave(field, dateRule(), nullptr);
        messages.whileShown = [this] {
            if (box)
                box();
        };
        dialog.resize(300, 120);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        field->setFocus();
    }

    QPoint centreOf(QWidget* control) const { return control->mapTo(&dialog, control->rect().center()); }

    struct Way {
        const char* way;
        std::function<void()> press;
    };
    // The ways of pressing command1 from wherever the focus is.
    std::vector<Way> waysFromTheFocus()
    {
        return {
            {"mouse click", [this] { QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, centreOf(command1)); }},
            {"mnemonic", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier); }},
            {"Enter on the default button", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        };
    }

    WidgetTestApp app;
    ScriptedMessagePresenter messages;
    ProgramDialog dialog;
    QLineEdit* field = MakeControlAt<QLineEdit>(&dialog, "text5", {120, 120, 1200, 285});
    QLineEdit* other = MakeControlAt<QLineEdit>(&dialog, "text6", {120, 480, 1200, 285});
    QPushButton* command1 = MakeControlAt<QPushButton>(&dialog, "command1", {120, 840, 1455, 375}, QStringLiteral("&Registra"));
    QPushButton* cancel = MakeControlAt<QPushButton>(&dialog, "Command2", {1800, 840, 1455, 375}, QStringLiteral("&Annulla"));
    bool refusing = false;
    // The field's rule: while `refusing`, the text is refused with its message.
    FieldRule dateRule()
    {
        return [this]() -> std::optional<Refusal> {
            if (!refusing)
                return std::nullopt;
            return Refusal{QStringLiteral("La data inserita non è valida")};
        };
    }
    // A real modal box standing for the message while it is shown; none: the message is only
    // recorded.
    std::function<void()> box;
};

// Each way of pressing a button, with the field left refusing its text and accepting it.
TEST_F(ButtonFocus, AButtonActsOnlyOnceTheFieldLeftLetsTheFocusGo)
{
    std::vector<Way> ways = waysFromTheFocus();
    ways.push_back({"keypad Enter on the default button",
                    [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier); }});
    ways.push_back({"Space on the button", [this] { QTest::keyClick(command1, Qt::Key_Space); }});
    ways.push_back({"Enter on the button", [this] { QTest::keyClick(command1, Qt::Key_Return); }});
    for (const auto& way : ways) {
        for (const bool refuse : {true, false}) {
            const std::string name = std::string(way.way) + (refuse ? ", refusing" : ", accepting");
            field->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), field) << name;
            refusing = refuse;
            messages.shown.clear();
            QSignalSpy clicks(command1, &QPushButton::clicked);
            way.press();
            if (refuse) {
                EXPECT_EQ(clicks.count(), 0) << name;
                EXPECT_FALSE(command1->isDown()) << name;
                EXPECT_EQ(QApplication::focusWidget(), field) << name;
                EXPECT_EQ(messages.shown.size(), 1u) << name;
            } else {
                // A mnemonic shows the button down a moment before it clicks.
                if (clicks.isEmpty()) {
                    EXPECT_TRUE(clicks.wait(2000)) << name;
                }
                EXPECT_EQ(clicks.count(), 1) << name;
                EXPECT_EQ(QApplication::focusWidget(), command1) << name;
                EXPECT_TRUE(messages.shown.empty()) << name;
            }
        }
    }
}

// The focus moved on from a field refusing its text where the focus handling could not see it (its
// dialog hidden by the program and shown again, the focus given to another field before the dialog
// is active again): a button runs the field's rule before it acts all the same, however it is
// pressed. A refusal keeps the button from acting, with the field's message once and the focus in
// the field; a field that accepts lets the button act.
TEST_F(ButtonFocus, AButtonRunsTheRuleOfAFieldLeftUnseen)
{
    std::vector<Way> ways = waysFromTheFocus();
    ways.push_back({"Space on the button", [this] {
                        command1->setFocus();
                        QTest::keyClick(command1, Qt::Key_Space);
                    }});
    for (const auto& way : ways) {
        for (const bool refuse : {true, false}) {
            SCOPED_TRACE(std::string(way.way) + (refuse ? ", refusing" : ", accepting"));
            refusing = false;
            field->setFocus();
            refusing = refuse;
            dialog.hide();
            dialog.show();
            other->setFocus();
            QApplication::setActiveWindow(&dialog);
            ASSERT_EQ(QApplication::focusWidget(), other);
            messages.shown.clear();
            QSignalSpy clicks(command1, &QPushButton::clicked);
            way.press();
            if (clicks.isEmpty() && !refuse) {
                EXPECT_TRUE(clicks.wait(2000));
            }
            EXPECT_EQ(clicks.count(), refuse ? 0 : 1);
            EXPECT_FALSE(command1->isDown());
            EXPECT_EQ(messages.shown.size(), refuse ? 1u : 0u);
            EXPECT_EQ(QApplication::focusWidget(), refuse ? static_cast<QWidget*>(field) : command1);
        }
    }
}

// The button that closes without saving, and one that takes no focus when clicked (it acts on
// what the field holds), act at once whatever the field holds, and leave its check unrun.
TEST_F(ButtonFocus, ButtonsThatActWithoutTheFocusStillAct)
{
    auto* format = MakeControlAt<QPushButton>(&dialog, "XPButton201", {3500, 840, 420, 360}, QStringLiteral("&Grassetto"));
    format->setFocusPolicy(Qt::NoFocus);
    format->show();
    refusing = true;
    const struct {
        const char* way;
        QPushButton* button;
        std::function<void()> press;
    } cases[] = {
        {"mouse on Annulla", cancel, [&] { QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, centreOf(cancel)); }},
        {"mnemonic of Annulla", cancel, [&] { QTest::keyClick(field, Qt::Key_A, Qt::AltModifier); }},
        {"Space on Annulla", cancel, [&] { QTest::keyClick(cancel, Qt::Key_Space); }},
        {"mouse on a button taking no focus", format, [&] { QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, centreOf(format)); }},
        {"mnemonic of a button taking no focus", format, [&] { QTest::keyClick(field, Qt::Key_G, Qt::AltModifier); }},
    };
    for (const auto& c : cases) {
        field->setFocus();
        messages.shown.clear();
        QSignalSpy clicks(c.button, &QPushButton::clicked);
        c.press();
        if (clicks.isEmpty()) {
            EXPECT_TRUE(clicks.wait(2000)) << c.way;
        }
        EXPECT_EQ(clicks.count(), 1) << c.way;
        EXPECT_TRUE(messages.shown.empty()) << c.way;
        if (c.button == format) {
            EXPECT_EQ(QApplication::focusWidget(), field) << c.way;
        }
    }
}

// A check that shows a real modal box swallows the release of the mouse that set it off: the
// press that reaches the button after the box is gone never puts it down, so no later release
// (nor the one the box swallowed, delivered late) clicks it. Once the field accepts, a click acts.
TEST_F(ButtonFocus, APressRefusedWhileABoxWasShownLeavesTheButtonUp)
{
    int boxes = 0;
    box = [this, &boxes] {
        QDialog shown(&dialog);
        QTimer::singleShot(0, &shown, &QDialog::accept);
        shown.exec();
        ++boxes;
    };
    refusing = true;
    QSignalSpy clicks(command1, &QPushButton::clicked);
    QTest::mousePress(dialog.windowHandle(), Qt::LeftButton, {}, centreOf(command1));
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(command1->isDown());
    EXPECT_EQ(dialog.focusWidget(), field);
    refusing = false;
    QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, {}, centreOf(command1));
    EXPECT_EQ(clicks.count(), 0);

    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, centreOf(command1));
    EXPECT_EQ(clicks.count(), 1);
}

// A check that shows a real box while the mouse is down on an option button or a check box: the
// box takes the release, and the press that reaches the control once the box is gone never puts
// it down for good nor changes it, and Tab still reaches the option that is chosen, as it did
// before the click. Once the field accepts, a click ticks it.
TEST_F(ButtonFocus, AChoiceClickedWhileABoxTookTheReleaseStaysUp)
{
    auto* chosen = MakeControlAt<OptionButton>(&dialog, "Option1", {3500, 120, 1200, 285}, QStringLiteral("Tutti"));
    auto* option = MakeControlAt<OptionButton>(&dialog, "Option2", {3500, 480, 1200, 285}, QStringLiteral("Fornitori"));
    auto* tick = MakeControlAt<CheckBox>(&dialog, "Check1", {3500, 840, 1200, 285}, QStringLiteral("Stampa"));
    dialog.resize(500, 120);
    for (QWidget* control : std::initializer_list<QWidget*>{chosen, option, tick})
        control->show();
    for (QAbstractButton* control : std::initializer_list<QAbstractButton*>{option, tick}) {
        for (const bool refuses : {true, false}) {
            SCOPED_TRACE(control->objectName().toStdString() + (refuses ? ", refusing" : ", accepting"));
            int boxes = 0;
            box = [&] {
                QDialog shown(&dialog);
                QTimer::singleShot(0, &shown, [&] {
                    QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, {}, centreOf(control));
                    shown.accept();
                });
                shown.exec();
                ++boxes;
            };
            chosen->setChecked(true);
            tick->setChecked(false);
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            field->setFocus();
            refusing = refuses;
            QSignalSpy clicks(control, &QAbstractButton::clicked);
            QTest::mousePress(dialog.windowHandle(), Qt::LeftButton, {}, centreOf(control));
            if (!refuses)
                QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, {}, centreOf(control));
            EXPECT_EQ(boxes, refuses ? 1 : 0);
            EXPECT_FALSE(control->isDown());
            EXPECT_EQ(clicks.count(), refuses ? 0 : 1);
            EXPECT_EQ(control->isChecked(), !refuses);
            EXPECT_EQ(dialog.focusWidget(), refuses ? static_cast<QWidget*>(field) : control);
            if (refuses && control == option) {
                refusing = false;
                cancel->setFocus();
                QTest::keyClick(cancel, Qt::Key_Tab);
                EXPECT_EQ(dialog.focusWidget(), chosen);
            }
        }
    }
}

// A click from another window straight onto the button reaches it before its window is active:
// the field left is checked all the same before the button acts. So too when the button lies in a
// child window of the main window's area, as the program shows most of its windows.
TEST_F(ButtonFocus, AClickFromAnotherWindowChecksTheFieldLeftFirst)
{
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    auto* child = new QWidget;
    auto* childField = MakeControlAt<QLineEdit>(child, "text5", {120, 120, 1200, 285});
    auto* childButton = MakeControlAt<QPushButton>(child, "command1", {120, 840, 1455, 375}, QStringLiteral("&Registra"));
    onLeave(childField, dateRule(), nullptr);
    area->addSubWindow(child)->resize(300, 200);
    main.resize(500, 400);
    main.show();

    const struct {
        const char* place;
        QLineEdit* field;
        QPushButton* button;
    } places[] = {
        {"a window of its own", field, command1},
        {"a child window", childField, childButton},
    };
    for (const auto& place : places) {
        for (const bool refuses : {true, false}) {
            SCOPED_TRACE(std::string(place.place) + (refuses ? ", refusing" : ", accepting"));
            place.field->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(place.field->window()));
            place.field->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), place.field);
            refusing = refuses;
            messages.shown.clear();
            QSignalSpy clicks(place.button, &QPushButton::clicked);
            ClickFromAnotherWindow(place.button);
            EXPECT_EQ(clicks.count(), refuses ? 0 : 1);
            EXPECT_EQ(messages.shown.size(), refuses ? 1u : 0u);
            EXPECT_EQ(QApplication::focusWidget(), refuses ? static_cast<QWidget*>(place.field) : place.button);
        }
    }
}

// A press sent by the program itself rather than by the window system moves the focus as a
// user's does, so the field's check runs once and keeps the button from acting.
TEST_F(ButtonFocus, APressNotFromTheWindowSystemTakesTheFocusToo)
{
    refusing = true;
    QSignalSpy clicks(command1, &QPushButton::clicked);
    const QPoint at = command1->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, command1->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, command1->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(command1, &press);
    QApplication::sendEvent(command1, &release);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), field);

    refusing = false;
    QApplication::sendEvent(command1, &press);
    QApplication::sendEvent(command1, &release);
    EXPECT_EQ(clicks.count(), 1);
}

} // namespace
