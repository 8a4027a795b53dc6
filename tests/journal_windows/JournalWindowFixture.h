#pragma once

#include "company/CompanyChoice.h"
#include "company/FreshInstallation.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveDump.h"
#include "shell/windows/MDIForm1.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"
#include "support/TypeText.h"
#include "support/WidgetTestApp.h"

#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The test company of a fresh data directory chosen for the current year, under a main window,
// for the journal windows used through their controls.
class JournalWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallCompaniesOfFreshDataDirectory(year());
        ASSERT_EQ(VmxOpen(dir.archive(QStringLiteral("dataz")), 0, 3, CompanyArchive.Handle), 0);
        ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Azienda di prova"), year()));
        main = std::make_unique<MDIForm1>();
    }
    static QString year() { return QString::number(QDate::currentDate().year()); }

    template <class W> static W* show(W* window)
    {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    template <class W = QWidget> static W* find(QWidget* window, const QString& name)
    {
        W* control = window->findChild<W*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    // Types into a field as a user does: a click in it, everything selected, the text typed.
    static void type(QWidget* window, const QString& name, const QString& text)
    {
        auto* field = find<QLineEdit>(window, name);
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        TypeText(field, text);
    }
    // An archive of the company and year, as the dump tool prints it.
    static QStringList dump(const char* prefix)
    {
        QStringList lines;
        archive_dump::dump(DataPath + CurrentYear + CompanyCode + QLatin1String(prefix), lines);
        return lines;
    }

    WidgetTestApp app;
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    std::unique_ptr<MDIForm1> main;
};
