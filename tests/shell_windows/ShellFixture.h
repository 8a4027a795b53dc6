#pragma once

#include "core/messages/ShowMessage.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/StartApplication.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"
#include "support/ScriptedMessages.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// A window standing in for one of a later subsystem: it records how it was shown, and a modal
// one closes itself as soon as it is on screen.
class FakeWindow : public QWidget {
public:
    struct Showing {
        QString name;
        bool modal = false;
        bool child = false;   // inside the main window's area
        bool ownWindow = false;
    };
    static std::vector<Showing>& log();

protected:
    void showEvent(QShowEvent* event) override;
};

// Registers a fake window under `name`.
void RegisterFakeWindow(const QString& name);

// The real start-up on a fresh user folder, with a company choice that closes at once.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Texts of the messages shown since the last call.
    QStringList takeMessages();

    WidgetTestApp app;
    TempDataDir program;
    ScriptedMessagePresenter messages;
    std::unique_ptr<MDIForm1> main;
};
