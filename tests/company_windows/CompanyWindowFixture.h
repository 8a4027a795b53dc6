#pragma once

#include "company/FreshInstallation.h"
#include "company/windows/CompanyWindows.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/Today.h"
#include "core/messages/ShowMessage.h"
#include "shell/windows/MDIForm1.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"
#include "support/ScriptedMessages.h"

#include <QDate>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

// A freshly installed data directory (the test companies with archives for this calendar year),
// the company list open as the start-up leaves it, and the main window for the status panel.
class CompanyWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterCompanyWindows();
        InstallCompaniesOfFreshDataDirectory(thisYear());
        ASSERT_EQ(VmxOpen(dir.archive(QStringLiteral("dataz")), 0, 3, CompanyArchive.Handle), 0);
        main = std::make_unique<MDIForm1>();
    }

    static QString thisYear() { return QString::number(Today().year()); }

    QString statusLabel(const char* name) const { return main->findChild<QLabel*>(QLatin1String(name))->text(); }

    template <class W>
    static W* find(QWidget* window, const char* name)
    {
        W* control = window->findChild<W*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    WidgetTestApp app;
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    std::unique_ptr<MDIForm1> main;
};
