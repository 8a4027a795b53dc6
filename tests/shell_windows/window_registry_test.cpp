/*
 * Checks how windows registered under a name are opened, shown, hidden, closed and found again.
 * Each test registers a factory for a name, asks for the window through ShowWindow or a menu
 * command, then fetches the live widget with OpenWindow and inspects it. A child window sits
 * inside a QMdiSubWindow frame, so tests reach the frame through the widget's parent, while a free
 * window is its own frame. Most tests loop over a table of cases within one fixture, so what a
 * case leaves open is still there for the next.
 */
#include "ShellFixture.h"

#include "shell/windows/CommandStep.h"
#include "shell/windows/MenuDispatcher.h"
#include "shell/windows/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {

// A window that hides itself instead of closing, as soon as it is on screen.
class HidingWindow : public QWidget {
public:
    // Counts show events across all instances, so a test can tell a second showing from the first;
    // it must be reset before use because it outlives each window.
    static inline int shows = 0;

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        ++shows;
        // The zero delay puts the hide off until the event loop runs again, after the show has
        // finished. Passing the window as context drops the call if the window is destroyed first.
        QTimer::singleShot(0, this, &QWidget::hide);
    }
};

} // namespace

TEST_F(ShellTest, AModalWindowThatHidesItselfEndsTheWaitAndIsShownAgainWhenAskedFor)
{
    HidingWindow::shows = 0;
    RegisterWindow("SCELTA", [] { return new HidingWindow; });
    // Should only the window's end stop the wait, the test fails here instead of waiting forever.
    QTimer rescue;
    rescue.setSingleShot(true);
    // Looks the window up only when the time runs out. Deleting it makes OpenWindow return null
    // afterwards, which is how the assertion below tells this rescue from a normal end of the
    // wait.
    QObject::connect(&rescue, &QTimer::timeout, [] { delete OpenWindow("SCELTA"); });
    rescue.start(10000);

    ShowWindow("SCELTA", menu_table::Shown::Modal);
    QWidget* choice = OpenWindow("SCELTA");
    ASSERT_NE(choice, nullptr) << "the wait ended only when the window was destroyed";
    EXPECT_FALSE(choice->isVisible());
    EXPECT_EQ(ModalWindowDepth(), 0);

    // The second request must reuse the hidden window: the pointer stays the same and the counter
    // goes from 1 to 2. The single rescue timer covers both waits.
    ShowWindow("SCELTA", menu_table::Shown::Modal);
    EXPECT_EQ(OpenWindow("SCELTA"), choice);
    EXPECT_EQ(HidingWindow::shows, 2);
    EXPECT_FALSE(choice->isVisible());
    EXPECT_EQ(ModalWindowDepth(), 0);
}

TEST_F(ShellTest, AChildWindowLoadedButHiddenIsShownAgain)
{
    RegisterFakeWindow("VMC");
    const struct {
        const char* hidden;
        bool frame;  // the frame in the main window's area, or the window inside it
    } cases[] = {{"window", false}, {"frame", true}};
    for (const auto& c : cases) {
        // In the second round the window is still loaded and visible from the first, so this
        // command meets an open window rather than a missing one.
        DispatchMenuCommand("b1");
        QWidget* journal = OpenWindow("VMC");
        ASSERT_NE(journal, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(journal->parentWidget());
        ASSERT_NE(frame, nullptr);
        (c.frame ? static_cast<QWidget*>(frame) : journal)->hide();
        // Hiding either the frame or the inner window must lower the count to 1; showing it again
        // brings it back to 2.
        EXPECT_EQ(VisibleWindowCount(), 1) << c.hidden;

        DispatchMenuCommand("b1");
        EXPECT_EQ(OpenWindow("VMC"), journal) << c.hidden;
        EXPECT_TRUE(journal->isVisible()) << c.hidden;
        // Both widgets are checked because hiding the inner window can leave its frame up, and
        // showing just one of them would not undo both cases.
        EXPECT_TRUE(frame->isVisible()) << c.hidden;
        EXPECT_EQ(VisibleWindowCount(), 2) << c.hidden;
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), frame) << c.hidden;
    }
    EXPECT_TRUE(takeMessages().isEmpty());
}

// A window closed a moment ago still waits to be deleted: asking for it again loads it afresh
// instead of showing the one about to vanish.
TEST_F(ShellTest, AWindowJustClosedIsLoadedAfreshWhenAskedForAgain)
{
    RegisterFakeWindow("VMC");
    const struct {
        const char* closed;
        menu_table::Shown how;
    } cases[] = {{"child window", menu_table::Shown::Child}, {"window of its own", menu_table::Shown::Free}};
    for (const auto& c : cases) {
        ShowWindow("VMC", c.how);
        // QPointer turns null when the widget is destroyed, which lets the test see the deferred
        // deletion happen without touching freed memory.
        QPointer<QWidget> first = OpenWindow("VMC");
        ASSERT_NE(first, nullptr) << c.closed;
        auto* frame = qobject_cast<QMdiSubWindow*>(first->parentWidget());
        // A child window is closed through its frame; a free window has no such frame and is
        // closed directly.
        ASSERT_TRUE(frame ? frame->close() : first->close()) << c.closed;
        EXPECT_EQ(OpenWindow("VMC"), nullptr) << c.closed;

        ShowWindow("VMC", c.how);
        QWidget* second = OpenWindow("VMC");
        ASSERT_NE(second, nullptr) << c.closed;
        EXPECT_NE(second, first.data()) << c.closed;
        // Deferred deletions are not run by ordinary posted-event processing outside the event
        // loop, so they are requested by type. Once the old window is gone, the name must still
        // lead to the second one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(first.isNull()) << c.closed;
        EXPECT_EQ(OpenWindow("VMC"), second) << c.closed;
        EXPECT_TRUE(second->isVisible()) << c.closed;
        EXPECT_EQ(VisibleWindowCount(), 2) << c.closed;
        delete second;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(takeMessages().isEmpty());
}

// A caption wider than its window is not cut: the window widens to show it whole in its frame
// (fixed windows stay fixed), a short caption leaves the window as designed.
TEST_F(ShellTest, AWindowIsAtLeastAsWideAsItsCaption)
{
    const struct {
        const char* name;
        const char* caption;
        bool fixed;
        bool widened;
    } cases[] = {
        {"LUNGAF", "Annullamento voce del piano dei conti", true, true},
        {"LUNGA", "Annullamento voce del piano dei conti", false, true},
        {"CORTA", "Stampa", true, false},
    };
    for (const auto& c : cases) {
        // The row is captured by copy, so the factory does not depend on the loop variable.
        RegisterWindow(c.name, [c] {
            auto* window = new QWidget;
            window->setWindowTitle(QString::fromUtf8(c.caption));
            if (c.fixed)
                window->setFixedSize(250, 60);
            else
                window->resize(250, 60);
            return window;
        });
        ShowWindow(c.name, menu_table::Shown::Child);
        QWidget* window = OpenWindow(c.name);
        ASSERT_NE(window, nullptr) << c.name;
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_EQ(window->width() > 250, c.widened) << c.name;
        // A fixed size means equal minimum and maximum widths. LUNGAF must therefore grow past 250
        // with both limits moved together, while LUNGA must grow and stay resizable.
        EXPECT_EQ(window->minimumWidth() == window->maximumWidth(), c.fixed) << c.name;
        // The caption's room in the frame's title bar, measured as the frame measures it.
        QStyleOptionTitleBar option;
        option.initFrom(frame);
        option.titleBarFlags = frame->windowFlags();
        // The window flags and the full set of subcontrols decide which buttons take space from
        // the caption, so both are set before the label is measured.
        option.subControls = QStyle::SC_All;
        option.fontMetrics = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"));
        option.text = window->windowTitle();
        // The title bar is inset by 4 pixels on each side: a frame 300 wide gives a bar 292 wide.
        option.rect = QRect(4, 4, frame->width() - 8, frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame));
        const int room = frame->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, frame).width();
        EXPECT_GE(room, option.fontMetrics.horizontalAdvance(option.text)) << c.name;
        delete window;
    }
}

TEST_F(ShellTest, AWindowOfFixedSizeOffersNoMaximise)
{
    const struct {
        const char* name;
        bool fixed;
        menu_table::Shown how;
    } cases[] = {
        {"FISSA", true, menu_table::Shown::Child},
        {"LIBERA", false, menu_table::Shown::Child},
        {"FISSAF", true, menu_table::Shown::Free},
        {"LIBERAF", false, menu_table::Shown::Free},
    };
    for (const auto& c : cases) {
        RegisterWindow(c.name, [fixed = c.fixed] {
            auto* window = new QWidget;
            if (fixed)
                window->setFixedSize(300, 200);
            return window;
        });
        ShowWindow(c.name, c.how);
        QWidget* window = OpenWindow(c.name);
        ASSERT_NE(window, nullptr) << c.name;
        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        // A frame must exist exactly when the window was shown as a child; the flags are then read
        // from whichever widget carries the title bar.
        ASSERT_EQ(sub != nullptr, c.how == menu_table::Shown::Child) << c.name;
        QWidget* frame = sub ? static_cast<QWidget*>(sub) : window;
        EXPECT_EQ(bool(frame->windowFlags() & Qt::WindowMaximizeButtonHint), !c.fixed) << c.name;
        EXPECT_TRUE(frame->windowFlags() & Qt::WindowMinimizeButtonHint) << c.name;
        EXPECT_TRUE(frame->windowFlags() & Qt::WindowCloseButtonHint) << c.name;
        if (sub) {
            // Nor does the frame's own menu offer it.
            bool maximiseOffered = false;
            // An action counts as offered only if it is visible. The match includes the mnemonic
            // ampersand and relies on the untranslated English label.
            for (QAction* action : sub->systemMenu()->actions())
                maximiseOffered = maximiseOffered || (action->isVisible() && action->text().contains("Ma&ximize"));
            EXPECT_EQ(maximiseOffered, !c.fixed) << c.name;
        }
        delete window;
    }
}
