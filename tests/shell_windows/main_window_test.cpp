/*
 * Drives the main window as a user would, through menu actions, toolbar clicks, dispatched keys
 * and closing, and compares the outcome with the tables that describe menus and buttons. Fake
 * windows registered by name stand in for the real ones and log how they were shown, while a
 * scripted presenter records messages and hands out queued answers. Registration matters first of
 * all, since a command without its window is disabled. The log, the messages and the open windows
 * carry over within a test, so loops clear them between turns.
 */
#include "ShellFixture.h"
#include "support/ControlReach.h"

#include "core/RunValues.h"
#include "core/fonts/DesignFont.h"
#include "core/isam/ArchiveDump.h"
#include "core/isam/StatusReport.h"
#include "core/records/ParameterRecord.h"
#include "core/windows/look/Twips.h"
#include "shell/ExitProcedures.h"
#include "shell/ToolbarTable.h"
#include "shell/windows/CommandStep.h"
#include "shell/windows/MenuDispatcher.h"
#include "shell/windows/ProgramEnd.h"
#include "shell/windows/ShellServices.h"
#include "shell/windows/WindowRegistry.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString ClosingRefusal = QStringLiteral("Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta");

// A command can have several targets, chosen by the settings, so each one is registered and not
// just the first.
void registerEveryTarget()
{
    for (const menu_table::Menu& menu : menu_table::Menus()) {
        for (const menu_table::Item& item : menu.items) {
            if (item.kind == menu_table::ItemKind::Command) {
                for (const QString& target : menu_table::CommandTargets(item))
                    RegisterFakeWindow(target);
            }
        }
    }
}

// Every command action under a menu, sub-menus included.
void collectActions(QMenu* menu, QList<QAction*>& actions)
{
    // An action that carries a sub-menu is replaced by that menu's contents and separators are
    // dropped, so the list can be compared one to one with the commands of the menu table.
    for (QAction* action : menu->actions()) {
        if (action->menu())
            collectActions(action->menu(), actions);
        else if (!action->isSeparator())
            actions << action;
    }
}

// A window holding a changed document: it asks before closing and only Yes lets it go.
class AskingWindow : public QWidget {
protected:
    // Ignoring the event keeps the window open. A test must queue an answer for each close it
    // expects to reach this question.
    void closeEvent(QCloseEvent* event) override
    {
        if (ShowMessage(QStringLiteral("Chiudere il documento?"), MessageStyle::QuestionNo, QString()) != MessageResult::Yes)
            event->ignore();
    }
};

} // namespace

TEST_F(ShellTest, StartOnAnEmptyFolderShowsTheMainWindowAndLeavesReadableArchives)
{
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Zelpa 6 - Contabilità Vestoria   "));
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->findChild<QWidget*>("XPPanel3")->isVisible());
    EXPECT_TRUE(main->findChild<QToolBar*>("Picture5")->isVisible());
    EXPECT_EQ(main->menuBar()->objectName(), QStringLiteral("Menu1"));
    // The pattern is anchored at both ends, so only buttons named "Button" plus digits are counted
    // and the toolbar's other children stay out.
    EXPECT_EQ(main->findChild<QToolBar*>("Picture5")->findChildren<QToolButton*>(QRegularExpression("^Button\\d+$")).size(), 19);
    for (const char* folder : {"Temp", "Immagini", "ElencoClientiFornitori"})
        EXPECT_TRUE(QDir(program.path() + folder).exists()) << folder;
    EXPECT_EQ(TodayText, QStringLiteral("08/03/2024"));
    EXPECT_TRUE(takeMessages().isEmpty());

    // A status of 0 from the dump shows that each archive was not only created but can be opened
    // and read through.
    for (const char* archive : {"param", "dataz", "civa", "cpag", "parnot", "nn", "wwcx"}) {
        QStringList lines;
        EXPECT_EQ(archive_dump::dump(program.path() + archive, lines), 0) << archive;
    }
    QStringList param;
    archive_dump::dump(program.path() + "param", param);
    ASSERT_EQ(param.size(), 2);
    EXPECT_TRUE(param[1].startsWith("1 | "));
}

// Every window shows the program's own icon; each toolbar button has its picture from the icon
// theme, drawn differently when the button is disabled.
TEST_F(ShellTest, WindowsShowTheProgramsIconAndButtonsTheirPictures)
{
    // Equal cache keys mean that the window uses the application's very icon, which is stricter
    // than two icons that merely look alike.
    EXPECT_EQ(main->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    EXPECT_TRUE(QApplication::windowIcon().availableSizes().contains(QSize(16, 16)));
    for (const toolbar_table::Button& def : toolbar_table::Buttons()) {
        const QIcon icon = main->toolbarButton(def.index)->icon();
        ASSERT_FALSE(icon.isNull()) << def.index;
        EXPECT_NE(icon.pixmap(24, QIcon::Normal).toImage(), icon.pixmap(24, QIcon::Disabled).toImage()) << def.index;
    }
}

// The right button on the toolbar or the menu bar opens no menu of the toolkit's own (whose one
// item would hide the toolbar), and a maximised child window leaves the caption as it is.
TEST_F(ShellTest, TheBarsOpenNoToolkitMenuAndTheCaptionNeverChanges)
{
    const QString caption = QStringLiteral("Zelpa 6 - Contabilità Vestoria   ");
    for (QWidget* bar : {static_cast<QWidget*>(main->findChild<QToolBar*>("Picture5")), static_cast<QWidget*>(main->menuBar())}) {
        const QPoint inside(bar->width() - 3, 3);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, bar->mapToGlobal(inside));
        // The event is delivered synchronously, so a menu opened by it would already be the active
        // popup on the next line.
        QApplication::sendEvent(bar, &rightClick);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << bar->objectName().toStdString();
    }

    RegisterFakeWindow("VMC");
    DispatchMenuCommand("b1");
    QMdiSubWindow* child = main->mdiArea()->subWindowList().value(0);
    ASSERT_NE(child, nullptr);
    // The child gets a title of its own because Qt adds the title of a maximised child to the main
    // window's caption; without one the check could pass for the wrong reason.
    child->widget()->setWindowTitle(QStringLiteral("Visualizzazione"));
    child->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(main->windowTitle(), caption);
    child->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(main->windowTitle(), caption);
}

TEST_F(ShellTest, NothingCoversTheToolbarButtons)
{
    registerEveryTarget();
    ExpectInputControlsReachable(main.get());
}

TEST_F(ShellTest, TheMenusAndTheirItemsTakeTheBarsFont)
{
    // The expected family comes from the same font mapping and not from the literal name, since
    // the design font may be replaced by another on the system.
    const QFont font = DesignFont(QStringLiteral("MS Sans Serif"), 8.25);
    for (const menu_table::Menu& def : menu_table::Menus()) {
        const QMenu* menu = main->findChild<QMenu*>(QLatin1String(def.key));
        ASSERT_NE(menu, nullptr) << def.key;
        EXPECT_EQ(menu->font().family(), font.family()) << def.key;
        EXPECT_EQ(menu->font().pointSizeF(), 8.25) << def.key;
    }
}

TEST_F(ShellTest, ItemsOfWindowsNotBuiltYetAreDisabled)
{
    // Only direct children of the bar are taken as starting points, because collectActions
    // descends into the sub-menus itself and would otherwise list their items twice.
    QList<QAction*> actions;
    for (QMenu* menu : main->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        collectActions(menu, actions);
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(actions.isEmpty());
    for (QAction* action : actions)
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    // Button 0 is the exit and opens no window of its own, so it works from the start, unlike
    // button 21, whose backup window is not registered.
    EXPECT_TRUE(main->toolbarButton(0)->isEnabled());
    EXPECT_FALSE(main->toolbarButton(21)->isEnabled());

    RegisterFakeWindow("VMC");
    EXPECT_TRUE(main->findMenuBarItem("mb", "b1")->isEnabled());
    RegisterFakeWindow("MCFA");
    // The item is switched by hand while its window is registered, which shows that the switch
    // counts in addition to the registration.
    main->setMenuBarItemEnabled("mbs1", "sb3", false);
    EXPECT_FALSE(main->findMenuBarItem("mbs1", "sb3")->isEnabled());
    main->setMenuBarItemEnabled("mbs1", "sb3", true);
    EXPECT_TRUE(main->findMenuBarItem("mbs1", "sb3")->isEnabled());
}

TEST_F(ShellTest, EveryMenuItemReachesTheDispatcherAndShowsItsWindowAsDescribed)
{
    registerEveryTarget();
    QList<QAction*> actions;
    const QList<QAction*> bar = main->menuBar()->actions();
    ASSERT_EQ(bar.size(), 10);
    for (QAction* top : bar)
        collectActions(top->menu(), actions);

    // Counting the table's commands and comparing with the actions found proves that none was lost
    // or doubled when the menus were built.
    int commands = 0;
    for (const menu_table::Menu& menu : menu_table::Menus()) {
        for (const menu_table::Item& item : menu.items)
            commands += item.kind == menu_table::ItemKind::Command;
    }
    ASSERT_EQ(actions.size(), commands);

    for (QAction* action : actions) {
        const QString key = action->objectName();
        const menu_table::Item* command = menu_table::FindCommand(key);
        ASSERT_NE(command, nullptr) << key.toStdString();
        ASSERT_TRUE(action->isEnabled()) << key.toStdString();
        FakeWindow::log().clear();
        action->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(FakeWindow::log().size(), 1u) << key.toStdString();
        const FakeWindow::Showing shown = FakeWindow::log().front();
        // With the settings as they stand at the start, a command with alternatives opens its
        // first target.
        EXPECT_EQ(shown.name, menu_table::CommandTargets(*command).front()) << key.toStdString();
        EXPECT_EQ(shown.modal, command->shown == menu_table::Shown::Modal) << key.toStdString();
        EXPECT_EQ(shown.child, command->shown == menu_table::Shown::Child) << key.toStdString();
        EXPECT_EQ(shown.ownWindow, command->shown == menu_table::Shown::Free) << key.toStdString();
        // Everything opened must be gone before the next turn, or a guarded command would refuse.
        // Closing the sub-windows reaches only child windows; one shown on its own is looked up by
        // name and closed separately.
        main->mdiArea()->closeAllSubWindows();
        if (QWidget* open = OpenWindow(shown.name))
            open->close();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(ShellTest, GuardedCommandsRefuseWhileAChildWindowIsOpenEvenMinimised)
{
    registerEveryTarget();
    DispatchMenuCommand("b1");
    QMdiSubWindow* child = main->mdiArea()->subWindowList().value(0);
    ASSERT_NE(child, nullptr);
    // Minimising keeps the window among the visible ones, so the guard must still count it.
    child->showMinimized();

    FakeWindow::log().clear();
    QStringList guarded;
    for (const menu_table::Menu& menu : menu_table::Menus()) {
        for (const menu_table::Item& item : menu.items) {
            if (item.kind == menu_table::ItemKind::Command && item.guard != menu_table::Guard::None)
                guarded << QString::fromUtf8(item.key);
        }
    }
    for (const QString& key : guarded) {
        messages.shown.clear();
        // The beep counter runs on through the loop, so each refusal is measured against the value
        // just before it.
        const int beeps = messages.beeps;
        DispatchMenuCommand(key);
        ASSERT_EQ(messages.shown.size(), 1u) << key.toStdString();
        EXPECT_EQ(messages.shown[0].text, menu_table::GuardMessage(*menu_table::FindCommand(key)));
        EXPECT_EQ(messages.shown[0].style, 48);
        EXPECT_EQ(messages.beeps, beeps + 1);
    }
    EXPECT_TRUE(FakeWindow::log().empty());

    // The toolbar's backup button refuses the same way.
    messages.shown.clear();
    main->toolbarButton(21)->click();
    EXPECT_EQ(takeMessages(), QStringList{ClosingRefusal});

    // A loaded but hidden window does not block.
    child->hide();
    // The child is still loaded at this point, only hidden, so the guarded backup command now gets
    // through to its window.
    DispatchMenuCommand("v16");
    EXPECT_TRUE(takeMessages().isEmpty());
    ASSERT_EQ(FakeWindow::log().size(), 1u);
    EXPECT_EQ(FakeWindow::log()[0].name, QStringLiteral("BACK1"));
}

TEST_F(ShellTest, AnOpenWindowIsBroughtForwardNotOpenedTwice)
{
    RegisterFakeWindow("VMC");
    RegisterFakeWindow("AGENDA");
    DispatchMenuCommand("b1");
    DispatchMenuCommand("v1");
    QWidget* journal = OpenWindow("VMC");
    ASSERT_NE(journal, nullptr);
    // The second request comes while the other window is in front, so the journal must be reused
    // and also made active again.
    DispatchMenuCommand("b1");
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(OpenWindow("VMC"), journal);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), journal);
    main->toolbarButton(5)->click();
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 2);

    // A window that closes itself leaves no empty frame behind.
    journal->close();
    // The closed window and its frame go by deferred deletion, which needs these explicit
    // deliveries because the test runs no event loop; until then the frame could still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    // Two remain: the main window itself and the agenda.
    EXPECT_EQ(VisibleWindowCount(), 2);
}

TEST_F(ShellTest, UnknownKeysAndWindowsThatFailToLoadAreReported)
{
    // An unknown or empty key is not ignored: the key is put after the fixed text, so the empty
    // one leaves a message ending in a space.
    DispatchMenuCommand("zz");
    DispatchMenuCommand("");
    EXPECT_EQ(takeMessages(), (QStringList{"non identificato zz", "non identificato "}));

    // The blanks around the error text are deliberate, as the message must show it trimmed between
    // the brackets.
    RegisterWindow("VMC", []() -> QWidget* { throw WindowLoadError("  memoria insufficiente "); });
    // A wait cursor is set beforehand to show that the failure path removes it; left in place, it
    // would stay on over the error message and after it.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    DispatchMenuCommand("b1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (memoria insufficiente)"));
    EXPECT_EQ(messages.shown[0].style, 16);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(OpenWindow("VMC"), nullptr);
}

TEST_F(ShellTest, SettingsChooseThePaymentTermsAndNotesWindows)
{
    for (const char* name : {"REGPAG", "REGPAG2", "NOTES", "NOTES2", "VISCLI"})
        RegisterFakeWindow(name);
    // An empty setting counts as the default: "v2" opens REGPAG for both "0" and "", and only "1"
    // leads to REGPAG2. For "v6" the value "3" matches no layout, so nothing opens and no message
    // appears.
    const struct {
        const char* key;
        const char* alternative;
        const char* notes;
        const char* opened;  // empty: nothing opens
    } cases[] = {
        {"v2", "0", "", "REGPAG"}, {"v2", "", "", "REGPAG"}, {"v2", "1", "", "REGPAG2"},
        {"v6", "", "", "NOTES"},   {"v6", "", "1", "NOTES"}, {"v6", "", "2", "NOTES2"},
        {"v6", "", "3", ""},
    };
    for (const auto& c : cases) {
        ParameterArchive.Read.AlternativePaymentTermsWindow = QString::fromUtf8(c.alternative);
        ParameterArchive.Read.NotesLayout = QString::fromUtf8(c.notes);
        FakeWindow::log().clear();
        DispatchMenuCommand(c.key);
        if (*c.opened) {
            ASSERT_EQ(FakeWindow::log().size(), 1u) << c.key << c.notes;
            EXPECT_EQ(FakeWindow::log()[0].name, QString::fromUtf8(c.opened));
        } else {
            EXPECT_TRUE(FakeWindow::log().empty());
        }
        main->mdiArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(takeMessages().isEmpty());

    // A window's subsystem prepares what the window reads on opening; others are left alone.
    QStringList prepared;
    // The callback notes how many windows the log held when it ran, so "g1 0" proves that it came
    // before the showing. The absence of "c12" shows that only the preparation of the requested
    // key is run.
    RegisterMenuPreparation("g1", [&] { prepared << QStringLiteral("g1 ") + QString::number(FakeWindow::log().size()); });
    RegisterMenuPreparation("c12", [&] { prepared << QStringLiteral("c12"); });
    FakeWindow::log().clear();
    DispatchMenuCommand("g1");
    EXPECT_EQ(prepared, QStringList{"g1 0"});  // before the window showed
    EXPECT_EQ(FakeWindow::log().size(), 1u);
}

TEST_F(ShellTest, ExitWithAChildWindowOpenAsksAndStaysOpenOnNo)
{
    RegisterFakeWindow("VMC");
    DispatchMenuCommand("b1");
    // The refusal must leave three things untouched: the program running, the main window visible
    // and the child open. The same exit is then tried through the menu with Yes.
    messages.queueAnswer(MessageResult::No);
    main->close();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Le finestre non risultano tutte chiuse. Terminare Zelpa 6"));
    EXPECT_EQ(messages.shown[0].style, 292);
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_FALSE(ProgramHasEnded());
    EXPECT_TRUE(main->isVisible());
    EXPECT_NE(OpenWindow("VMC"), nullptr);

    messages.queueAnswer(MessageResult::Yes);
    DispatchMenuCommand("a4");
    EXPECT_TRUE(ProgramHasEnded());
    EXPECT_FALSE(QFile::exists(program.configPath() + "www"));  // no company was chosen
}

// The exit closes every open window through its own close handling before the program ends; a
// window that stays open keeps the program running, and the windows behind it are not asked.
TEST_F(ShellTest, ExitClosesEachOpenWindowAndStopsWhenOneStaysOpen)
{
    const QString exitQuestion = QStringLiteral("Le finestre non risultano tutte chiuse. Terminare Zelpa 6");
    const QString windowQuestion = QStringLiteral("Chiudere il documento?");
    RegisterWindow("ASK", [] { return new AskingWindow; });
    RegisterFakeWindow("VMC");
    RegisterFakeWindow("VISPC");
    // Windows are closed from the front backwards. In the second row VMC closes silently, ASK is
    // refused and stays, and VISPC behind it is never reached, so it is still open. In the third
    // row ASK agrees and all three go.
    const struct {
        int exitAnswer;
        int windowAnswer;  // 0: the window is not asked
        bool ended;
        QStringList asked;
        bool quietWindowOpen;
    } cases[] = {
        {MessageResult::No, 0, false, {exitQuestion}, true},
        {MessageResult::Yes, MessageResult::No, false, {exitQuestion, windowQuestion}, false},
        {MessageResult::Yes, MessageResult::Yes, true, {exitQuestion, windowQuestion}, false},
    };
    for (const auto& c : cases) {
        // The rows share one main window, so the run is begun afresh in each and the state checked
        // after the exit belongs to that row alone.
        BeginProgramRun();
        // Behind the asking window one without a question, in front of it another one.
        ShowWindow("VISPC", menu_table::Shown::Child);
        // Windows left from the row before are brought forward and not opened again, so these
        // calls restore the same stacking order in every row.
        ShowWindow("ASK", menu_table::Shown::Child);
        ShowWindow("VMC", menu_table::Shown::Child);
        messages.queueAnswer(c.exitAnswer);
        if (c.windowAnswer)
            messages.queueAnswer(c.windowAnswer);
        main->close();
        EXPECT_EQ(takeMessages(), c.asked) << c.exitAnswer << " " << c.windowAnswer;
        EXPECT_EQ(ProgramHasEnded(), c.ended);
        EXPECT_EQ(OpenWindow("VMC") != nullptr, c.quietWindowOpen);
        EXPECT_EQ(OpenWindow("ASK") == nullptr, c.ended);
        EXPECT_EQ(OpenWindow("VISPC") == nullptr, c.ended);  // not asked once one stayed open
        // An answer left over would mean that a question expected by the row was never asked.
        EXPECT_TRUE(messages.answers.empty());
    }
}

TEST_F(ShellTest, ExitWithOnlyTheMainWindowEndsWithoutAQuestion)
{
    // No backup window is registered, so the backup reminder stays silent as well and the exit has
    // nothing to ask.
    main->toolbarButton(0)->click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_TRUE(ProgramHasEnded());
}

TEST_F(ShellTest, TheBackupReminderOffersTheBackupWindowOnceItExists)
{
    RegisterFakeWindow("BACK1");
    // Accepting the reminder shows the backup window and calls the exit off, so the program is
    // still running afterwards; only the second attempt, answered with No, ends it.
    messages.queueAnswer(MessageResult::Yes);
    DispatchMenuCommand("a4");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?"));
    EXPECT_EQ(messages.shown[0].style, 36);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Attenzione"));
    ASSERT_EQ(FakeWindow::log().size(), 1u);
    EXPECT_TRUE(FakeWindow::log()[0].modal);
    EXPECT_FALSE(ProgramHasEnded());
    EXPECT_EQ(BackupStartedAtExit, 1);

    messages.queueAnswer(MessageResult::No);
    DispatchMenuCommand("a4");
    EXPECT_TRUE(ProgramHasEnded());
    EXPECT_FALSE(QFile::exists(EventLogPath()));  // declining the "never" question logs nothing
}

// Each separator is a dark line with a light one just right of it, whatever the window's width.
TEST_F(ShellTest, TheSeparatorsOfTheStatusPanelShowBothTheirLines)
{
    auto* panel = main->findChild<QWidget*>("XPPanel3");
    // The lines are placed by converting a share of the width to whole pixels, and rounding can
    // differ from one width to the next. Going through 21 neighbouring widths catches a pair that
    // falls together at just some of them.
    for (int width = 780; width <= 800; ++width) {
        main->resize(width, main->height());
        QCoreApplication::processEvents();
        for (auto [dark, light] : {std::pair{"Line1", "Line2"}, {"Line5", "Line3"}, {"Line6", "Line4"}}) {
            // A gap of 0 would put one line over the other, and a negative one would swap light
            // and dark; up to 2 leaves room for rounding.
            const int gap = panel->findChild<QWidget*>(light)->x() - panel->findChild<QWidget*>(dark)->x();
            EXPECT_GE(gap, 1) << width << " " << dark;
            EXPECT_LE(gap, 2) << width << " " << dark;
        }
    }
}

TEST_F(ShellTest, StatusPanelFollowsTheWindowAndShowsTheCompanyCode)
{
    main->resize(TwipsToPixelsX(12000), main->height());
    QCoreApplication::processEvents();
    auto* panel = main->findChild<QWidget*>("XPPanel3");
    // The middle is worked out in twips and then turned into pixels. At 96 dpi a pixel is 15
    // twips, so 12000 twips give a width of 800, a middle of 400 and a label 80 pixels further on,
    // at 480. The tolerance of 1 absorbs rounding.
    const int mid = TwipsToPixelsX(double(float(PixelsToTwipsX(main->width()) / 2)));
    EXPECT_NEAR(panel->findChild<QWidget*>("Line5")->x(), mid, 1);
    EXPECT_NEAR(panel->findChild<QWidget*>("Label4")->x(), mid + TwipsToPixelsX(1200), 1);

    ShowSearchKeyHint();
    EXPECT_EQ(panel->findChild<QLabel*>("Label1")->text(), QStringLiteral("F5 ricerca facilitata"));
    ClearStatusHint();
    EXPECT_TRUE(panel->findChild<QLabel*>("Label1")->text().isEmpty());

    main->showCompany("2010", "Azienda di prova");
    EXPECT_EQ(panel->findChild<QLabel*>("Label3")->palette().color(QPalette::WindowText), QColor(Qt::red));
    // The code is set after showCompany, so the message can be right only if the double click
    // reads the current value at that moment.
    CompanyCode = "AB";
    QTest::mouseDClick(panel->findChild<QLabel*>("Label4"), Qt::LeftButton);
    EXPECT_EQ(takeMessages(), QStringList{"Codice azienda: AB"});
}
