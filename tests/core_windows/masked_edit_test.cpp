// The date fields of every window: an input mask whose places take one digit each.
#include "core/windows/MaskedEdit.h"
#include "support/WidgetTestApp.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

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

} // namespace
