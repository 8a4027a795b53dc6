// The program's own box, really shown by a field's check and closed as the user closes it: shown
// once for each refusal, the focus back in the field afterwards, and its own focus coming and going
// runs no check.
#include "FocusWindowFixture.h"

#include "support/FocusSteps.h"

#include <QLineEdit>

namespace {

class RealBoxWindows : public FocusWindowTest {};

// The window behind a check's box is asked to close while the box waits (Esc or the frame's close
// reaching it before the box is in front): it stays until the box is answered, the check ends on a field
// that is still there, and the window closes afterwards as asked again.
TEST_F(RealBoxWindows, AWindowDoesNotCloseUnderItsCheckBox)
{
    const struct {
        const char* way;
        std::function<void(QWidget*)> close;
    } ways[] = {
        {"the window closed (Esc)", [](QWidget* window) { window->close(); }},
        {"its frame closed (its close box, Ctrl+W)", [](QWidget* window) { frameOf(window)->close(); }},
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

// "Prima nota > Visualizzazione": a round of Tab through the window, then a date "Alla data"
// refuses. Tab never stops on the window's frame on the way, so whenever the window comes back
// (from another window chosen from the menu, from another program, after the box) the focus is in
// the date and no check runs; only the user's own move refuses the date, with one box.
TEST_F(RealBoxWindows, AfterARoundOfTabTheWindowComesBackToTheFieldLeft)
{
    choose("b1");
    QWidget* const view = window(QStringLiteral("VMC"));
    ASSERT_NE(view, nullptr);
    QMdiSubWindow* const own = frameOf(view);
    auto* to = find<QWidget>(view, QStringLiteral("text2"));
    // From "Dalla data" round the window to "Alla data" again.
    const QStringList round{QStringLiteral("text2"), QStringLiteral("Option1"), QStringLiteral("XPLV1"),
                            QStringLiteral("text1"), QStringLiteral("text2")};
    for (const QString& next : round) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), next);
    }
    TypeText(to, QStringLiteral("12345678"));
    settle();

    const struct {
        const char* way;
        std::function<void()> awayAndBack;
    } ways[] = {
        {"another window chosen from the menu",
         [&] {
             choose("d3");
             main->mdiArea()->setActiveSubWindow(own);
             settle();
         }},
        {"another program",
         [&] {
             { const AnotherWindowActive elsewhere; }
             backToMain();
         }},
    };
    const auto turnAway = [&](const char* when) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(when) + ", " + way.way);
            way.awayAndBack();
            EXPECT_EQ(QApplication::focusWidget(), to);
            EXPECT_EQ(takeMessages(), QStringList());
        }
    };
    turnAway("before the box");

    {
        RealBoxes boxes(messages, Qt::Key_Return);
        QTest::keyClick(to, Qt::Key_Tab);
        backToMain();
        EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("La data inserita non è valida")});
        EXPECT_EQ(QApplication::focusWidget(), to);
    }
    turnAway("after the box");
}

} // namespace
