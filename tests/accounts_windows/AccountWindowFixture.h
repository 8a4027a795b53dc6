#pragma once

#include "accounts/windows/AccountWindows.h"
#include "company/CompanyChoice.h"
#include "company/FreshInstallation.h"
#include "company/windows/CompanyWindows.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/lists/ListControl.h"
#include "shell/windows/MDIForm1.h"
#include "support/QtPrinters.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A freshly installed data directory with "Azienda di prova" chosen for this calendar year (the
// fixed accounts in its chart), the main window, and the window under test shown on its own.
class AccountWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterCompanyWindows();
        RegisterAccountWindows();
        InstallCompaniesOfFreshDataDirectory(thisYear());
        ASSERT_EQ(VmxOpen(dir.archive(QStringLiteral("dataz")), 0, 3, CompanyArchive.Handle), 0);
        ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Azienda di prova"), thisYear()));
        main = std::make_unique<MDIForm1>();
    }
    ~AccountWindowTest() override { DeleteWindowsLeftBehind(main.get()); }

    static QString thisYear() { return QString::number(QDate::currentDate().year()); }

    // Shows `window` as a window of its own, active, so that focus and keys reach it.
    template <class W>
    static W* show(W* window)
    {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    template <class W>
    static W* find(QWidget* window, const QString& name)
    {
        W* control = window->findChild<W*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }

    // Selects the line of `list` that shows `text` with a click on it.
    static void clickLine(ListControl* list, const QString& text)
    {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }

    WidgetTestApp app;
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    std::unique_ptr<MDIForm1> main;
};
