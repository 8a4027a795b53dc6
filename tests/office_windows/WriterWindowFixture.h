/*
 * Gives writer tests a ready state: two customer accounts stored, the main window active and a
 * ZPWRITE open in it. SetUp builds this in order and stops at the first step that fails. The
 * helpers then type, click and close through the shared window pointer, much as a user would.
 */
#pragma once

#include "accounts_windows/AccountWindowFixture.h"
#include "core/contextmenus/ContextMenuCommands.h"
#include "core/wordprocessor/WordProcessorDocuments.h"
#include "office/windows/VisualWriter.h"
#include "office/windows/WriterWindows.h"
#include "office/windows/ZPWRITE.h"
#include "office/writer/WriterRunValues.h"
#include "shell/windows/WindowRegistry.h"
#include "support/ModalSteps.h"
#include "support/PartyAccounts.h"
#include "support/ScriptedPrint.h"
#include "support/ScriptedSystemDialogs.h"

#include <QPushButton>

// The test company with two customers and the word processor open in the main window.
class WriterWindowTest : public AccountWindowTest {
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        RegisterWriterWindows();
        // Zeroed before openWriter(), so the window doesn't open on values left by an earlier
        // test.
        FinancialNotesRequested = 0;
        PaperSizeIndex = 0;
        ASSERT_EQ(PutPartyAccount(QStringLiteral("00101"), QStringLiteral("c"), QStringLiteral("Rossi Mario"),
                      QStringLiteral("Via Roma 1"), QStringLiteral("Torino")), 0);
        ASSERT_EQ(PutPartyAccount(QStringLiteral("00102"), QStringLiteral("c"), QStringLiteral("Bianchi Srl"),
                      QStringLiteral("Corso Italia 20"), QStringLiteral("Milano")), 0);
        main->show();
        main->activateWindow();
        // Activation is asynchronous, and keyboard focus in the writer depends on it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        window = openWriter();
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override { ResetContextMenuCommands(); }

    // Returns null when no window opened. The result isn't stored in the window member, so a test
    // that reopens the writer must assign it itself.
    ZPWRITE* openWriter()
    {
        ShowWindow(QStringLiteral("ZPWRITE"), menu_table::Shown::Child);
        ZPWRITE* shown = ZPWRITE::open();
        if (shown) {
            shown->activateWindow();
            shown->writer()->setFocus();
        }
        return shown;
    }

    VisualWriter* writer() const { return window->writer(); }

    void click(const char* name) { QTest::mouseClick(find<QPushButton>(window, QLatin1String(name)), Qt::LeftButton); }

    // Types at the caret, as a person does.
    void type(const QString& text)
    {
        writer()->setFocus();
        QTest::keyClicks(writer(), text);
    }

    // Closes the window as its close box does; true when it went.
    bool closeWindow()
    {
        QPointer<ZPWRITE> closing = window;
        closing->parentWidget()->close();
        // Deferred deletions normally wait for the event loop; delivering them here lets the
        // QPointer turn null at once if the close was accepted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !closing;
    }

    ScriptedSystemDialogs dialogs;
    ScriptedPrinter printer;
    // Turns null once the window is destroyed, so writer(), type() and click() need a reopened
    // window after a successful closeWindow().
    QPointer<ZPWRITE> window;
};
