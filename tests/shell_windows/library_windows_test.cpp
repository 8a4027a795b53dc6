/*
 * Checks that windows living in shared libraries are joined to the shell in both directions.
 * Registering the library windows enables the spreadsheet's menu item and toolbar button, which
 * then lead to one and the same child window. The other way round, library code asks for program
 * windows by name through hooks, which answer only while the main window exists and the name is
 * registered.
 */
#include "ShellFixture.h"

#include "core/sheet/windows/Foglio.h"
#include "core/windows/frame/WindowHooks.h"
#include "shell/windows/LibraryWindows.h"
#include "shell/windows/MenuDispatcher.h"
#include "shell/windows/WindowRegistry.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

TEST_F(ShellTest, TheSpreadsheetOpensOnceFromTheMenuAndTheToolbarAsAChildWindow)
{
    EXPECT_FALSE(main->findMenuBarItem("mv", "v5")->isEnabled());
    EXPECT_FALSE(main->toolbarButton(3)->isEnabled());
    RegisterLibraryWindows();
    EXPECT_TRUE(main->findMenuBarItem("mv", "v5")->isEnabled());
    ASSERT_TRUE(main->toolbarButton(3)->isEnabled());

    main->findMenuBarItem("mv", "v5")->trigger();
    auto* sheet = qobject_cast<Foglio*>(OpenWindow("Foglio"));
    ASSERT_NE(sheet, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(sheet->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_LE(frame->pos().x() + frame->pos().y(), 2) << "at the corner of the main window's area";
    // The second request comes from the other entry point, and the same pointer with a single
    // frame shows that the open sheet was reused.
    main->toolbarButton(3)->click();
    EXPECT_EQ(OpenWindow("Foglio"), sheet);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(ShellTest, TheSharedLibrarysWindowsReachRegisteredWindowsThroughTheHooksWhileTheMainWindowLives)
{
    EXPECT_FALSE(ProgramWindowAvailable("ricerca1"));
    ShowProgramWindowModally("ricerca1");
    EXPECT_TRUE(FakeWindow::log().empty());

    RegisterFakeWindow("ricerca1");
    ASSERT_TRUE(ProgramWindowAvailable("ricerca1"));
    ShowProgramWindowModally("ricerca1");
    ASSERT_EQ(FakeWindow::log().size(), 1u);
    EXPECT_TRUE(FakeWindow::log()[0].modal);

    // The window stays registered here, so the refusal comes from the main window being gone.
    main.reset();
    EXPECT_FALSE(ProgramWindowAvailable("ricerca1"));
}
