// The program's own box, really shown by a field's check and closed as the user closes it: shown
// once for each refusal, the focus back in the field afterwards, and its own focus coming and going
// runs no check.
#include "FocusWindowFixture.h"

#include <QLineEdit>

namespace {

class RealBoxWindows : public FocusWindowTest {};

// The window behind a check's box is asked to close while the box waits (Esc or Ctrl+F4 reaching
// it before the box is in front): it stays until the box is answered, the check ends on a field
// that is still there, and the window closes afterwards as asked again.
TEST_F(RealBoxWindows, AWindowDoesNotCloseUnderItsCheckBox)
{
    const struct {
        const char* way;
        std::function<void(QWidget*)> close;
    } ways[] = {
        {"the window closed (Esc)", [](QWidget* window) { window->close(); }},
        {"its frame closed (Ctrl+F4)", [](QWidget* window) { frameOf(window)->close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        choose("f2");
        QPointer<QWidget> change = window(QStringLiteral("VARSCA"));
        ASSERT_TRUE(change);
        auto* date = find<QWidget>(change, QStringLiteral("text1"));
        ClickOnTheDay(date);
        TypeText(date, QStringLiteral("3213"));
        RealBoxes boxes(messages, Qt::Key_Return);
        boxes.whileShown = [&] {
            way.close(change);
            settle();
        };
        QTest::keyClick(date, Qt::Key_Tab);
        backToMain();
        ASSERT_TRUE(change);
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("La data inserita non è valida")});
        EXPECT_EQ(QApplication::focusWidget(), date);
        frameOf(change)->close();
        settle();
        EXPECT_FALSE(change);
    }
}

} // namespace
