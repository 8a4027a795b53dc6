// The text and number entry fields every window uses, and the keypad's decimal key as a comma.
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/KeyCodes.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/focus/LeaveField.h"
#include "support/FocusSteps.h"
#include "support/ScriptedMessages.h"
#include "support/WidgetTestApp.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with three fields in a column, where `messages` counts the beeps for refused keys.
class EditFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(number);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Types `keys` into the number field from empty, then leaves it.
    QString typeNumber(const QString& keys)
    {
        number->clear();
        number->setFocus();
        QTest::keyClicks(number, keys);
        // Read before the field is left, because leaving rewrites the text: "1234,5" becomes
        // "1.234,50".
        const QString typed = number->text();
        LeaveByTab(number);
        return typed;
    }

    WidgetTestApp app;
    // Declared before the window, so it is still there while the fields are destroyed.
    ScriptedMessagePresenter messages;
    QWidget window;
    // The window owns the three fields. They are created in this order, which is also their Tab
    // order: text, number, other.
    EditField* field = new EditField(&window);
    NumericEdit* number = new NumericEdit(&window);
    EditField* other = new EditField(&window);
};

TEST_F(EditFields, KeyDownGivesTheKeyCodeAndKeyPressTheCharacterBothByReference)
{
    QList<int> down;
    // Both handlers get their value by reference and can change it. Here F5 is cancelled with
    // None, "x" is dropped with 0 and "a" becomes "A".
    QObject::connect(field, &EditField::EditKeyDown, [&](int& code, int) {
        down << code;
        if (code == KeyCode::F5)
            code = KeyCode::None;
    });
    QObject::connect(field, &EditField::EditKeyPress, [](int& ascii) {
        if (ascii == 'x')
            ascii = 0;
        else if (ascii == 'a')
            ascii = 'A';
    });
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("axb"));
    QTest::keyClick(field, Qt::Key_F5);
    QTest::keyClick(field, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Backspace);
    // The keypad's decimal key added one character, which Backspace removed again, and Enter added
    // none.
    EXPECT_EQ(field->text(), QStringLiteral("Ab"));
    // Key codes stand for keys, not characters, so the letters appear as capitals, and "X" is
    // listed although its character was dropped later.
    EXPECT_EQ(down, (QList<int>{KeyCode::LetterA, 'X', 'B', KeyCode::F5, KeyCode::KeypadDecimal, KeyCode::Enter,
                                KeyCode::Backspace}));
}

TEST_F(EditFields, SelectionIsReadAsStartAndLengthAndStopsAtTheEnd)
{
    field->setText(QStringLiteral("abcdef"));
    field->setCursorPosition(3);
    EXPECT_EQ(field->SelStart(), 3);
    EXPECT_EQ(field->SelLength(), 0);
    // Only four characters follow position 2 of "abcdef", so the length of 100 is cut to 4.
    field->Select(2, 100);
    EXPECT_EQ(field->SelStart(), 2);
    EXPECT_EQ(field->SelLength(), 4);
    EXPECT_EQ(field->selectedText(), QStringLiteral("cdef"));
    // A shorter limit also cuts the text already in the field.
    field->setMaxLength(2);
    EXPECT_EQ(field->text(), QStringLiteral("ab"));
}

TEST_F(EditFields, NumberFieldTakesTheFiguresItsDigitsAllowAndShowsThemTheItalianWay)
{
    struct Case {
        const char* keys;
        // The text while the field still has the focus; `value` and `shown` are checked after
        // leaving it.
        const char* typed;
        double value;
        const char* shown;
        int beeps;  // one for each key refused
    };
    // Refused keys are skipped and typing goes on: in "12a,3-4" the letter and the minus inside
    // the number each beep, leaving "12,34". A lone minus counts as 0 and is shown as "0,00",
    // while an empty field stays empty.
    const Case cases[] = {
        {"1234,5", "1234,5", 1234.5, "1.234,50", 0},
        {"-1.234.567,891", "-1.234.567,89", -1234567.89, "-1.234.567,89", 1},
        {"1234567890", "123456789", 123456789, "123.456.789,00", 1},  // nine integer digits
        {"12a,3-4", "12,34", 12.34, "12,34", 2},
        {",5", ",5", 0.5, "0,50", 0},
        {"-", "-", 0, "0,00", 0},
        {"", "", 0, "", 0},
    };
    for (const Case& c : cases) {
        // The presenter keeps adding up beeps, so each case starts from zero.
        messages.beeps = 0;
        EXPECT_EQ(typeNumber(QString::fromUtf8(c.keys)), QString::fromUtf8(c.typed)) << c.keys;
        EXPECT_EQ(messages.beeps, c.beeps) << c.keys;
        EXPECT_DOUBLE_EQ(number->EditNumericValue(), c.value) << c.keys;
        EXPECT_EQ(number->text(), QString::fromUtf8(c.shown)) << c.keys;
    }

    number->setDecimals(1);
    number->setIntegerDigits(2);
    number->setNegativeAllowed(false);
    // The minus, the third integer digit and the second decimal are refused, which leaves "12,5".
    EXPECT_EQ(typeNumber(QStringLiteral("-122,55")), QStringLiteral("12,5"));
    number->setEditNumericValue(22);
    EXPECT_EQ(number->text(), QStringLiteral("22,0"));
    number->setEditNumericValue(4.25);
    EXPECT_EQ(number->text(), QStringLiteral("4,3"));  // halves away from zero
}

TEST_F(EditFields, NumberFieldTakesTheKeypadDecimalAsACommaAndIsReadBeforeItIsLeft)
{
    number->setFocus();
    QTest::keyClicks(number, QStringLiteral("7"));
    QTest::keyClick(number, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(number, QStringLiteral("25"));
    // The field still has the focus here, so text and value are those of the unfinished entry.
    EXPECT_EQ(number->text(), QStringLiteral("7,25"));
    EXPECT_DOUBLE_EQ(number->EditNumericValue(), 7.25);
}

TEST_F(EditFields, TheWindowsDecimalKeyTypesACommaInEveryFieldOfThatWindowOnly)
{
    DecimalKeyAsComma(&window);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Period, Qt::KeypadModifier);
    // The period of the main keyboard stays a period; only the keypad's key becomes a comma.
    QTest::keyClick(field, Qt::Key_Period);
    EXPECT_EQ(field->text(), QStringLiteral(",."));

    // A second window without the call, where the keypad's key still types a period.
    QWidget elsewhere;
    auto* entry = new EditField(&elsewhere);
    elsewhere.show();
    QTest::keyClick(entry, Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(entry->text(), QStringLiteral("."));
}

TEST_F(EditFields, EnteringAFieldFromAnotherControlRunsItsHandler)
{
    int entered = 0;
    // The handler runs on entry by Tab or by mouse, and not when the field is left: Tab into the
    // field makes 1, leaving adds nothing, the mouse makes 2.
    onEnter(number, [&] { ++entered; });
    LeaveByTab(field);  // Tab from the text field into the number field
    EXPECT_EQ(number->hasFocus(), true);
    EXPECT_EQ(entered, 1);
    LeaveByTab(number);
    other->setFocus(Qt::MouseFocusReason);
    number->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(entered, 2);
}

} // namespace
