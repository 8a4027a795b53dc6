// The about window and the two information windows.
#include "ShellFixture.h"

#include "shell/StartupValues.h"
#include "core/ProgramFiles.h"
#include "core/windows/look/Twips.h"
#include "shell/AboutLinks.h"
#include "shell/windows/ABOUT.h"
#include "shell/windows/MenuDispatcher.h"
#include "shell/windows/ShellWindows.h"
#include "shell/windows/WindowRegistry.h"
#include "support/ScriptedLauncher.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Puts an about window on top of the started application and catches what it launches. The
// launcher is declared before the window, so the window is destroyed first.
class AboutWindows : public ShellTest {
protected:
    void SetUp() override
    {
        // The application has to be running before the shell's own windows are registered and the
        // about window is built.
        ShellTest::SetUp();
        RegisterShellWindows();
        about = std::make_unique<ABOUT>();
        about->show();
    }

    void clickOn(const char* name)
    {
        auto* target = about->findChild<QWidget*>(name);
        ASSERT_NE(target, nullptr) << name;
        QTest::mouseClick(target, Qt::LeftButton);
    }

    ScriptedLauncher launcher;
    std::unique_ptr<ABOUT> about;
};

QString labelText(QWidget* window, const char* name)
{
    auto* label = window->findChild<QLabel*>(name);
    // "(none)" keeps a missing label apart from one with an empty text.
    return label ? label->text() : QStringLiteral("(none)");
}

TEST_F(AboutWindows, TheAboutWindowShowsItsCaptionsAndVersion)
{
    EXPECT_EQ(about->windowTitle(), "Zelpa 6 Contabilità Vestoria");
    EXPECT_EQ(labelText(about.get(), "Label2"), "  Versione: 6.0.15");
    EXPECT_EQ(labelText(about.get(), "Label1"), "  Filename: Zelpa6-Vestoria");
    EXPECT_EQ(labelText(about.get(), "Label6"), "Avvia la");
    EXPECT_EQ(labelText(about.get(), "Label7"), "GUIDA IN LINEA");
    EXPECT_EQ(labelText(about.get(), "Label3"), "Richiedi Assistenza!");
    EXPECT_EQ(labelText(about.get(), "Label4"), "Invia Suggerimento!");
    EXPECT_EQ(labelText(about.get(), "Label5"), "   Aggiorna      via Internet  il programma!");
    for (const char* picture : {"Image1", "Image2", "Image3", "Image4"})
        EXPECT_FALSE(about->findChild<QLabel*>(picture)->pixmap().isNull()) << picture;
}

TEST_F(AboutWindows, HelpOpensTheHelpFileOrSaysItCannot)
{
    // The file does not exist yet: the first click must be refused with a message, without
    // reaching the launcher.
    HelpFilePath = program.path() + "zelpa.html";
    clickOn("Image1");
    EXPECT_EQ(takeMessages(), QStringList{"Impossibile aprire il file: " + HelpFilePath});
    EXPECT_TRUE(launcher.launches.empty());

    QFile help(HelpFilePath);
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    // Label7 does the same as Image1, so either can be clicked to open the help.
    clickOn("Label7");
    EXPECT_EQ(launcher.launches, std::vector<QString>{"open " + HelpFilePath});
    EXPECT_TRUE(takeMessages().isEmpty());

    // The file exists now but the launch fails, so the message gains a second line after "\r".
    launcher.succeed = false;
    clickOn("Image1");
    EXPECT_EQ(takeMessages(), QStringList{"Impossibile aprire il file: " + HelpFilePath + "\rNessun programma trovato per aprirlo."});
}

TEST_F(AboutWindows, HelpTheDesktopFindsNoProgramForIsToldOnceWithItsPlace)
{
    HelpFilePath = program.path() + "zelpa.html";
    QFile help(HelpFilePath);
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    // The desktop's opener starts, finds no program for the file and ends with a failure status.
    DesktopLauncher desktop(QStringLiteral("false"));
    clickOn("Image1");
    // The failure is known only when the started process ends, so the message arrives later than
    // the click.
    ASSERT_TRUE(messages.waitUntilShown(1));
    // Pending events are delivered before the count, so that a second message for the same failure
    // would be caught.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(takeMessages(), QStringList{"Impossibile aprire il file: " + HelpFilePath + "\rNessun programma trovato per aprirlo."});
}

TEST_F(AboutWindows, HelpHandsTheHelpInstalledBesideTheProgramToTheViewer)
{
    HelpFilePath = InstalledFilePath(QStringLiteral("zelpa.html"));
    // Checks the real installed file first, so a missing help file is not mistaken for a fault in
    // the click.
    ASSERT_TRUE(QFileInfo(HelpFilePath).isFile()) << HelpFilePath.toStdString();
    clickOn("Label7");
    EXPECT_EQ(launcher.launches, std::vector<QString>{"open " + HelpFilePath});
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(AboutWindows, MailLinksCarryTheirSubjectAndBodyWhole)
{
    OsVersionName = "Vista";
    OsBuildText = "6.1.0-18-amd64";
    // The characters "&", "?", "=" and "#" have a meaning in a link: an unescaped "&" would end
    // the body and a "#" would start the fragment.
    OsServicePackText = "Debian GNU/Linux 12 (bookworm) & co?=#";
    clickOn("Image2");
    clickOn("Label4");
    ASSERT_EQ(launcher.launches.size(), 2u);
    ASSERT_TRUE(launcher.launches[0].startsWith("open "));

    // Drops the five characters of "open " that the launcher puts before the link.
    const QUrl support(launcher.launches[0].mid(5));
    EXPECT_EQ(support.scheme(), "mailto");
    EXPECT_EQ(support.path(), SupportMailAddress);
    const QUrlQuery supportQuery(support);
    EXPECT_EQ(supportQuery.queryItemValue("subject", QUrl::FullyDecoded), "Richiesta assistenza per Zelpa 6 Contabilità Vestoria");
    EXPECT_EQ(supportQuery.queryItemValue("body", QUrl::FullyDecoded),
              "Sistema operativo: Vista  (6.1.0-18-amd64)  Debian GNU/Linux 12 (bookworm) & co?=#");

    const QUrl suggestion(launcher.launches[1].mid(5));
    EXPECT_EQ(suggestion.path(), DevelopmentMailAddress);
    const QUrlQuery suggestionQuery(suggestion);
    EXPECT_EQ(suggestionQuery.queryItemValue("subject", QUrl::FullyDecoded), "Invio suggerimento per Zelpa 6 Contabilità Vestoria");
    // A suggestion carries only its subject; the system details go with support requests alone.
    EXPECT_FALSE(suggestionQuery.hasQueryItem("body"));
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(AboutWindows, TheUpdateSaysUpdatesComeFromThePackageManagerAndRunsNothing)
{
    clickOn("Image3");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Gli aggiornamenti del programma si installano con il gestore dei pacchetti del sistema.");
    EXPECT_EQ(messages.shown[0].style, 64);
    EXPECT_EQ(messages.shown[0].title, "");
    // The update click only informs, so nothing may be launched.
    EXPECT_TRUE(launcher.launches.empty());
}

TEST_F(AboutWindows, InformationWindowsOpenAtTheCornerOfTheAreaAndEscCloses)
{
    about.reset();
    DispatchMenuCommand("z1a");
    DispatchMenuCommand("z1b");
    for (const char* name : {"INFO1", "INFO2"}) {
        QWidget* window = OpenWindow(name);
        ASSERT_NE(window, nullptr) << name;
        // A window inside the main area has an MDI frame as its parent, and it is the frame that
        // carries the position.
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(frame->pos(), QPoint(0, 0)) << name;
    }
    EXPECT_EQ(OpenWindow("INFO2")->height(), TwipsToPixelsY(10000));
    main->activateWindow();
    // Keyboard focus takes effect only in an active window, so the main window must be active
    // before Esc is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    for (const char* name : {"INFO1", "INFO2"}) {
        QWidget* window = OpenWindow(name);
        window->setFocus();
        QTest::keyClick(window, Qt::Key_Escape);
        // Closed windows go by deferred deletion, which has to be delivered here before OpenWindow
        // can answer null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(OpenWindow(name), nullptr) << name;
    }
}

} // namespace
