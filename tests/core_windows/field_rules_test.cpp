// A field's validity rule apart from the conveniences of leaving it: leaving runs both, a confirm
// runs the rules of the fields it reads in Tab order and never a convenience.
#include "core/windows/controls/Controls.h"
#include "core/windows/frame/ProgramWindow.h"
#include "support/FocusSteps.h"
#include "support/ScriptedMessages.h"
#include "support/WidgetTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <vector>

namespace {

// A window with three fields: `text1` and `text3` refuse "no" with a message naming them; leaving
// `text1` accepted proposes a text in `text2` (a convenience), which has no rule.
class FieldRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        command1->setDefault(true);
        for (QLineEdit* field : {text1, text3}) {
            dialog.onLeave(
                field,
                [field]() -> std::optional<Refusal> {
                    if (field->text() != QLatin1String("no"))
                        return std::nullopt;
                    return Refusal{field->objectName() + QStringLiteral(" rifiutato")};
                },
                [this, field] {
                    ++conveniences;
                    if (field == text1)
                        text2->setText(QStringLiteral("proposto"));
                });
        }
        dialog.resize(400, 200);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    QPoint centreOf(QWidget* control) const { return control->mapTo(&dialog, control->rect().center()); }

    struct Way {
        const char* way;
        std::function<void()> press;
    };
    // The ways of pressing command1 from wherever the focus is.
    std::vector<Way> waysOfPressing()
    {
        return {
            {"mouse click", [this] { QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, centreOf(command1)); }},
            {"mnemonic", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier); }},
            {"Enter on the default button", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        };
    }

    // Presses command1 by `way`: whether it acted.
    bool pressed(const Way& way)
    {
        QSignalSpy clicks(command1, &QPushButton::clicked);
        way.press();
        if (clicks.isEmpty() && QApplication::focusWidget() == command1)
            clicks.wait(2000);
        return clicks.count() == 1;
    }

    WidgetTestApp app;
    ScriptedMessagePresenter messages;
    ProgramDialog dialog;
    QLineEdit* text1 = MakeControlAt<QLineEdit>(&dialog, "text1", {120, 120, 1200, 285});
    QLineEdit* text2 = MakeControlAt<QLineEdit>(&dialog, "text2", {120, 480, 1200, 285});
    QLineEdit* text3 = MakeControlAt<QLineEdit>(&dialog, "text3", {120, 840, 1200, 285});
    QPushButton* command1 = MakeControlAt<QPushButton>(&dialog, "command1", {120, 1200, 1455, 375}, QStringLiteral("&Registra"));
    QPushButton* command2 = MakeControlAt<QPushButton>(&dialog, "command2", {1800, 1200, 1455, 375}, QStringLiteral("&Nuovo"));
    int conveniences = 0;
};

// Leaving a field by Tab, Shift+Tab or a click: a refusal is told once, the focus stays and no
// convenience runs; the text accepted runs the conveniences once.
TEST_F(FieldRules, LeavingRunsTheRuleAndOnlyThenTheConveniences)
{
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"Shift+Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"click", [this] { QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, centreOf(text3)); }},
    };
    // text1 between the other two, so that both ways of Tab reach a field.
    QWidget::setTabOrder(text2, text1);
    for (const auto& [move, leave] : moves) {
        SCOPED_TRACE(move);
        text1->setFocus();
        text1->setText(QStringLiteral("no"));
        text2->setText(QStringLiteral("scritto"));
        messages.shown.clear();
        messages.beeps = conveniences = 0;
        leave();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("text1 rifiutato")});
        EXPECT_EQ(messages.beeps, 1);
        EXPECT_EQ(QApplication::focusWidget(), text1);
        EXPECT_EQ(conveniences, 0);
        EXPECT_EQ(text2->text(), QStringLiteral("scritto"));

        text1->setText(QStringLiteral("sì"));
        leave();
        EXPECT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(QApplication::focusWidget(), text1);
        EXPECT_EQ(conveniences, 1);
        EXPECT_EQ(text2->text(), QStringLiteral("proposto"));
    }
}

// A button acts on what the window shows: the field left for it is checked by its rule alone, and
// nothing is proposed under the button.
TEST_F(FieldRules, AFieldLeftForAButtonRunsItsRuleAlone)
{
    for (const Way& way : waysOfPressing()) {
        SCOPED_TRACE(way.way);
        text1->setFocus();
        text2->setText(QStringLiteral("scritto"));
        for (const bool refused : {true, false}) {
            text1->setText(refused ? QStringLiteral("no") : QStringLiteral("sì"));
            messages.shown.clear();
            conveniences = 0;
            EXPECT_EQ(pressed(way), !refused);
            EXPECT_EQ(messages.shown.size(), refused ? 1u : 0u);
            EXPECT_EQ(conveniences, 0);
            EXPECT_EQ(text2->text(), QStringLiteral("scritto"));
        }
    }
}

// Refused texts put in fields the user never left (or never entered): the confirm, however pressed
// and from wherever the focus is, tells the first refusal in Tab order once, gives that field the
// focus and does not act; corrected one by one, the next refuses, and then the button acts. No
// convenience ever runs.
TEST_F(FieldRules, TheConfirmRunsEveryRuleInTabOrderAndNoConvenience)
{
    // The Tab order, not the order the fields were made in.
    QWidget::setTabOrder(text3, text1);
    QWidget::setTabOrder(text1, text2);
    QWidget::setTabOrder(text2, command1);
    for (const Way& way : waysOfPressing()) {
        SCOPED_TRACE(way.way);
        text2->setFocus();
        text1->setText(QStringLiteral("no"));
        text3->setText(QStringLiteral("no"));
        text2->setText(QStringLiteral("scritto"));
        conveniences = 0;
        for (QLineEdit* refusing : {text3, text1}) {
            messages.shown.clear();
            messages.beeps = 0;
            EXPECT_FALSE(pressed(way));
            EXPECT_EQ(messages.texts(), QStringList{refusing->objectName() + QStringLiteral(" rifiutato")});
            EXPECT_EQ(messages.beeps, 1);
            EXPECT_EQ(QApplication::focusWidget(), refusing);
            // Corrected where it stands; the confirm is pressed from there.
            refusing->setText(QStringLiteral("sì"));
        }
        messages.shown.clear();
        EXPECT_TRUE(pressed(way));
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(conveniences, 0);
        EXPECT_EQ(text2->text(), QStringLiteral("scritto"));
    }
}

// A field out of sight or disabled is not stored: its rule does not stop the confirm.
TEST_F(FieldRules, TheConfirmSkipsFieldsHiddenOrDisabled)
{
    text2->setFocus();
    text1->setText(QStringLiteral("no"));
    text3->setText(QStringLiteral("no"));
    text1->hide();
    text3->setEnabled(false);
    EXPECT_TRUE(pressed(waysOfPressing().front()));
    EXPECT_TRUE(messages.shown.empty());
}

// A button declared to read only some fields runs their rules alone; one that reads none acts
// whatever the fields hold.
TEST_F(FieldRules, AButtonRunsTheRulesOfTheFieldsItReads)
{
    text2->setFocus();
    text1->setText(QStringLiteral("no"));
    text3->setText(QStringLiteral("no"));
    for (const bool readsText3 : {false, true}) {
        SCOPED_TRACE(readsText3 ? "reads text3" : "reads nothing");
        ConfirmReads(command2, readsText3 ? std::vector<QWidget*>{text3} : std::vector<QWidget*>{});
        text2->setFocus();
        messages.shown.clear();
        QSignalSpy clicks(command2, &QPushButton::clicked);
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, centreOf(command2));
        EXPECT_EQ(clicks.count(), readsText3 ? 0 : 1);
        EXPECT_EQ(messages.texts(), readsText3 ? QStringList{QStringLiteral("text3 rifiutato")} : QStringList{});
        EXPECT_EQ(QApplication::focusWidget(), readsText3 ? static_cast<QWidget*>(text3) : command2);
    }
}

} // namespace

namespace {

// A field on a tab page not in front still holds for the confirm: its rule refuses, told once,
// its page comes to the front with the focus in it, and the button does nothing, however it is
// pressed; a field hidden otherwise is still skipped.
TEST_F(FieldRules, TheConfirmRunsTheRulesOfFieldsOnPagesNotInFront)
{
    auto* tabs = MakeControlAt<QTabWidget>(&dialog, "TabPro1", {1500, 120, 3000, 1000});
    auto* front = new QWidget;
    auto* behind = new QWidget;
    tabs->addTab(front, QStringLiteral("Anagrafica"));
    tabs->addTab(behind, QStringLiteral("Altro"));
    auto* text4 = MakeControlAt<QLineEdit>(behind, "text4", {120, 120, 1200, 285});
    dialog.onLeave(
        text4,
        [text4]() -> std::optional<Refusal> {
            if (text4->text() != QLatin1String("no"))
                return std::nullopt;
            return Refusal{QStringLiteral("text4 rifiutato")};
        },
        nullptr);
    tabs->show();
    text4->setText(QStringLiteral("no"));
    for (const Way& way : waysOfPressing()) {
        SCOPED_TRACE(way.way);
        tabs->setCurrentWidget(front);
        text2->setFocus();
        ASSERT_FALSE(text4->isVisible());
        messages.shown.clear();
        EXPECT_FALSE(pressed(way));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("text4 rifiutato")});
        EXPECT_EQ(tabs->currentWidget(), behind);
        EXPECT_EQ(QApplication::focusWidget(), text4);
    }

    tabs->setCurrentWidget(front);
    text4->hide();
    text2->setFocus();
    messages.shown.clear();
    EXPECT_TRUE(pressed(waysOfPressing().front()));
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
