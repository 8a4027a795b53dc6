// The date fields of every window: an input mask whose places take one digit each.
#include "core/windows/fields/EditCommands.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/focus/LeaveField.h"
#include "support/ScriptedMessages.h"
#include "support/WidgetTestApp.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The field with the caret's place in view, to aim a click at a character.
class DateField : public MaskedEdit {
public:
    using MaskedEdit::MaskedEdit;
    using QLineEdit::cursorRect;
};

class MaskedEditField : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(date);
        date->setEditMask(QStringLiteral("%%/%%/%%%%"));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // A click on the field at the left edge of character `index`, through the window as the mouse
    // does, or a second click there when the field has the focus already.
    void clickAt(int index)
    {
        const int caret = date->cursorPosition();
        date->setCursorPosition(index);
        const QPoint at = date->mapTo(&window, date->cursorRect().center() + QPoint(1, 0));
        date->setCursorPosition(caret);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    }

    WidgetTestApp app;
    QWidget window;
    QLineEdit* other = new QLineEdit(&window);
    DateField* date = new DateField(&window);
};

// A click into the field starts typing at the first free place when it lands past it, as the focus
// by Tab does; on a typed place before it, it leaves the caret there to correct it. A field fully
// typed keeps the caret where the click landed.
TEST_F(MaskedEditField, AClickIntoTheFieldStartsAtTheFirstFreePlace)
{
    const struct {
        const char* shown;
        int clicked;
        int caret;
    } cases[] = {
        {"__/__/2026", 8, 0},
        {"__/__/2026", 0, 0},
        {"10/__/2026", 7, 3},
        {"10/__/2026", 1, 1},
        {"10/03/2026", 7, 7},
    };
    for (const auto& c : cases) {
        other->setFocus();
        date->setText(QString::fromLatin1(c.shown));
        clickAt(c.clicked);
        ASSERT_TRUE(date->hasFocus()) << c.shown;
        EXPECT_EQ(date->cursorPosition(), c.caret) << c.shown << " clicked at " << c.clicked;
    }
}

// Typed after the click, the date fills day and month and keeps its year. In a field that has the
// focus already a click past the first free place goes back to it too; once the date is whole,
// a click puts the caret where it lands, to correct that digit.
TEST_F(MaskedEditField, ADateTypedAfterAClickKeepsItsYear)
{
    other->setFocus();
    date->setText(QStringLiteral("__/__/2026"));
    clickAt(9);
    QTest::keyClicks(date, QStringLiteral("10"));
    clickAt(8);
    EXPECT_EQ(date->cursorPosition(), 3);
    QTest::keyClicks(date, QStringLiteral("03"));
    EXPECT_EQ(date->text(), QStringLiteral("10/03/2026"));
    clickAt(1);
    EXPECT_EQ(date->cursorPosition(), 1);
    QTest::keyClicks(date, QStringLiteral("2"));
    EXPECT_EQ(date->text(), QStringLiteral("12/03/2026"));
}

// What the user does to the text is told by textEdited, once for each change, as a plain field
// tells it; what the program puts there is not. A paste, by its keys or by the field's menu, puts
// the digits it brings into the places as typing does, and a cut empties the places it takes.
TEST_F(MaskedEditField, TheUsersOwnEditsAreToldAsEditsAndFillThePlaces)
{
    struct Case {
        const char* what;
        const char* shown;  // before, the whole selected when `selected`
        bool selected;
        int caret;
        const char* clipboard;
        std::function<void(DateField*)> edit;
        const char* after;
        int edits;
    };
    const auto keys = [](QKeySequence sequence) { return [sequence](DateField* d) { QTest::keySequence(d, sequence); }; };
    const Case cases[] = {
        {"digits typed", "__/__/2026", false, 0, "", [](DateField* d) { QTest::keyClicks(d, QStringLiteral("1503")); }, "15/03/2026", 4},
        {"Backspace", "15/03/2026", false, 5, "", [](DateField* d) { QTest::keyClick(d, Qt::Key_Backspace); }, "15/0_/2026", 1},
        {"Delete", "15/03/2026", false, 0, "", [](DateField* d) { QTest::keyClick(d, Qt::Key_Delete); }, "_5/03/2026", 1},
        {"Delete over the whole", "15/03/2026", true, 0, "", [](DateField* d) { QTest::keyClick(d, Qt::Key_Delete); }, "__/__/____", 1},
        {"a digit past the last place", "15/03/2026", false, 10, "", [](DateField* d) { QTest::keyClicks(d, QStringLiteral("1")); },
         "15/03/2026", 0},
        {"a letter", "__/__/2026", false, 0, "", [](DateField* d) { QTest::keyClicks(d, QStringLiteral("a")); }, "__/__/2026", 0},
        {"a date pasted over the whole", "15/03/2026", true, 0, "16/04/2025", keys(QKeySequence::Paste), "16/04/2025", 1},
        {"day and month pasted at the caret", "__/__/2026", false, 0, "1604", keys(QKeySequence::Paste), "16/04/2026", 1},
        {"a text without digits pasted", "15/03/2026", true, 0, "oggi", keys(QKeySequence::Paste), "15/03/2026", 0},
        {"a date pasted from the field's menu", "__/__/2026", false, 0, "16/04", [](DateField*) { PasteIntoFocusedField(); },
         "16/04/2026", 1},
        {"a cut", "15/03/2026", true, 0, "", keys(QKeySequence::Cut), "__/__/____", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        date->setFocus();
        date->setText(QLatin1String(c.shown));
        if (c.selected)
            date->selectAll();
        else
            date->setCursorPosition(c.caret);
        QGuiApplication::clipboard()->setText(QLatin1String(c.clipboard));
        QSignalSpy edits(date, &QLineEdit::textEdited);
        c.edit(date);
        EXPECT_EQ(date->text(), QLatin1String(c.after));
        EXPECT_EQ(edits.count(), c.edits);
    }
    QSignalSpy edits(date, &QLineEdit::textEdited);
    date->setText(QStringLiteral("17/03/2026"));
    date->setEditMask(QStringLiteral("%%/%%/%%%%"));
    date->clear();
    EXPECT_EQ(edits.count(), 0);
}

// A date the window's check refuses when the field is left is given back with the caret past its
// last place, with or without a message box on the way: the field selects it whole, so that the
// date typed again at once goes over it instead of every digit being refused.
TEST_F(MaskedEditField, ADateRefusedAndGivenBackIsTypedAgainOverTheWhole)
{
    bool box = false;
    ScriptedMessagePresenter messages;
    messages.whileShown = [this] {
        QDialog shown(&window);
        QTimer::singleShot(0, &shown, &QDialog::accept);
        shown.exec();
    };
    onLeave(date, [this, &box]() -> std::optional<Refusal> {
        if (date->text() != QLatin1String("32/03/2026"))
            return std::nullopt;
        // With a box: the message shown; without: the beep alone.
        return Refusal{box ? QStringLiteral("La data inserita non è valida") : QString()};
    }, nullptr);
    for (const bool withBox : {false, true}) {
        SCOPED_TRACE(withBox ? "with a box" : "without a box");
        box = withBox;
        date->setFocus();
        date->setText(QStringLiteral("__/__/2026"));
        date->setCursorPosition(0);
        QTest::keyClicks(date, QStringLiteral("3203"));
        QTest::keyClick(date, Qt::Key_Tab);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(date->selectedText(), QStringLiteral("32/03/2026"));
        QTest::keyClicks(date, QStringLiteral("10032026"));
        EXPECT_EQ(date->text(), QStringLiteral("10/03/2026"));
    }
}

} // namespace
