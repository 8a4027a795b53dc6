// The program's own box, really shown by a field's check and closed as the user closes it: shown
// once for each refusal, the focus back in the field afterwards, and its own focus coming and going
// runs no check.
#include "FocusWindowFixture.h"

#include <QLineEdit>

namespace {

class RealBoxWindows : public FocusWindowTest {};

// "Prima nota > Visualizzazione": a round of Tab through the window, then a date typed that is no
// date in "Alla data" and Tab. The window's frame took the focus by Tab on the first round, and
// hands it on to the next control when the window comes back after the box.
TEST_F(RealBoxWindows, ARefusedDateShowsItsBoxOnceAfterARoundOfTab)
{
    for (const Qt::Key closing : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space}) {
        SCOPED_TRACE(closing);
        choose("b1");
        QWidget* const view = window(QStringLiteral("VMC"));
        ASSERT_NE(view, nullptr);
        auto* to = find<QLineEdit>(view, QStringLiteral("text2"));
        // Five times Tab: the second round reaches "Alla data".
        for (int tab = 0; tab < 5; ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), to);
        to->selectAll();
        TypeText(to, QStringLiteral("12345678"));
        RealBoxes boxes(messages, closing);
        QTest::keyClick(to, Qt::Key_Tab);
        for (int round = 0; round < 3; ++round)
            backToMain();
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("La data inserita non è valida")});
        EXPECT_EQ(QApplication::focusWidget(), to);
        frameOf(view)->close();
        settle();
    }
}

} // namespace

namespace {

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
