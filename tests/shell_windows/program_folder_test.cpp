/*
 * Starts the program from a folder whose "rr" names a different data folder, then checks which of
 * the two each file belongs to. "rr" has to be written and closed before StartApplication(), which
 * takes DataPath from it. The company is set before the menu command "a4", which writes its name
 * to "www".
 */
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "shell/Startup.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/MenuDispatcher.h"
#include "shell/windows/StartApplication.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// With the data on a server, "rr", "www" and the help file stay in the program's own folder.
TEST(ProgramFolder, HoldsTheProgramsFilesWhileTheDataLieElsewhere)
{
    WidgetTestApp app;
    ScriptedMessagePresenter messages;
    TempDataDir data;
    startup::InstallGlobalArchives();
    QTemporaryDir program;
    QFile rr(program.path() + "/rr");
    ASSERT_TRUE(rr.open(QIODevice::WriteOnly));
    rr.write((data.path() + "\r\n").toUtf8());
    rr.close();

    const std::unique_ptr<MDIForm1> main(StartApplication(StartupOptions{program.path() + u'/', QDate(2024, 3, 8)}));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(DataPath, data.path());
    EXPECT_EQ(HelpFilePath, program.path() + "/zelpa.html");

    CompanyCode = QStringLiteral("AB");
    CompanyArchive.Read.Name = QStringLiteral("Rossi Srl");
    DispatchMenuCommand("a4");
    QFile www(program.path() + "/www");
    ASSERT_TRUE(www.open(QIODevice::ReadOnly));
    EXPECT_EQ(www.readAll(), QByteArray("Rossi Srl\r\n"));
    // The data path already ends with a slash, unlike that of QTemporaryDir, so the name follows
    // it directly.
    EXPECT_FALSE(QFile::exists(data.path() + "www"));
}
