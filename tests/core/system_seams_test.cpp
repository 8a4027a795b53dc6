/*
 * Checks how the program reaches the system's dialogs and starts other programs, both through a
 * current object that callers ask for. With none installed, dialogs count as cancelled and no
 * program starts. Creating a scripted or desktop object makes it the current one, so the checks
 * without one come first and blocks end one launcher before the next is made. The desktop launcher
 * starts real processes and therefore needs a Qt application, and an event loop to hear how they
 * end.
 */
#include "core/dialogs/SystemDialogs.h"
#include "core/launcher/ProgramLauncher.h"
#include "support/ScriptedLauncher.h"
#include "support/ScriptedSystemDialogs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>

#include <gtest/gtest.h>

namespace {

TEST(SystemDialogs, FilterTextsSplitIntoDescriptionsAndPatterns)
{
    // Descriptions and patterns alternate between the bars. Patterns come only from their own
    // part, so the *.html named in the second description is not among them, and the last
    // description, having no patterns, is dropped.
    const std::vector<FileFilter> filters = ParseFileFilter(
        QStringLiteral("Testi (*.txt;*.TXT)|*.txt;*.TXT|Hypertext Markup Language(*.htm, *.html)|*.htm|senza modelli"));
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, QStringLiteral("Testi (*.txt;*.TXT)"));
    EXPECT_EQ(filters[0].patterns, (QStringList{"*.txt", "*.TXT"}));
    EXPECT_EQ(filters[1].patterns, QStringList{"*.htm"});
    EXPECT_TRUE(ParseFileFilter(QString()).empty());
}

TEST(SystemDialogs, WithoutInstalledDialogsEveryDialogIsCancelledAndScriptedOnesAnswerInTurn)
{
    EXPECT_FALSE(CurrentSystemDialogs().chooseFile({}));
    EXPECT_FALSE(CurrentSystemDialogs().chooseFolder(QStringLiteral("Cartella"), QStringLiteral("/")));
    EXPECT_FALSE(CurrentSystemDialogs().chooseColour(0, 0));
    EXPECT_FALSE(CurrentSystemDialogs().chooseFont({}));

    ScriptedSystemDialogs dialogs;
    // One queue serves every kind of dialog, so the answers must stand in the order of the calls
    // below: file, cancelled file, folder, colour, font.
    for (const char* answer : {"/tmp/nota.RTF", "", "/tmp", "255", "Liberation Serif;12;bi"})
        dialogs.queueAnswer(QLatin1String(answer));
    FileDialogRequest request;
    request.filter = QStringLiteral("ZelpaWrite (*.zpw)|*.zpw|Rich Text Format (*.rtf)|*.rtf");
    const auto file = CurrentSystemDialogs().chooseFile(request);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->path, QStringLiteral("/tmp/nota.RTF"));
    // Filters count from 1; the capital .RTF still belongs to the second one, *.rtf.
    EXPECT_EQ(file->filterIndex, 2);
    EXPECT_FALSE(CurrentSystemDialogs().chooseFile(request)) << "an empty answer cancels";
    EXPECT_EQ(CurrentSystemDialogs().chooseFolder(QStringLiteral("Cartella"), QString()), QStringLiteral("/tmp"));
    EXPECT_EQ(CurrentSystemDialogs().chooseColour(0, 0), 255);
    const auto font = CurrentSystemDialogs().chooseFont({{}, 4});
    ASSERT_TRUE(font);
    // The letters "bi" set the first two flags, and the 4 of the request comes back unchanged
    // beside the chosen font.
    EXPECT_EQ(*font, (FontChoice{{QStringLiteral("Liberation Serif"), 12, true, true, false, false}, 4}));
    EXPECT_FALSE(CurrentSystemDialogs().chooseColour(0, 0)) << "an empty queue cancels";
    // The cancelled request is recorded too.
    EXPECT_EQ(dialogs.files.size(), 2u);
    EXPECT_EQ(dialogs.folderTitles, std::vector<QString>{QStringLiteral("Cartella")});
}

TEST(ProgramLauncher, ProgramsStartWithTheirArgumentsAndNothingStartsWithoutALauncher)
{
    EXPECT_FALSE(CurrentProgramLauncher().startProgram(QStringLiteral("true"), {}));
    {
        ScriptedLauncher launcher;
        EXPECT_TRUE(CurrentProgramLauncher().startProgram(QStringLiteral("xlsx"), {QStringLiteral("a b.xlsx")}));
        EXPECT_TRUE(CurrentProgramLauncher().openWithDesktop(QStringLiteral("mailto:studio@example.com")));
        EXPECT_EQ(launcher.launches, (std::vector<QString>{"xlsx a b.xlsx", "open mailto:studio@example.com"}));
    }

    int argc = 1;
    char name[] = "tests";
    char* argv[] = {name, nullptr};
    // QCoreApplication keeps references to argc and argv, so both are declared before it and
    // outlive it.
    QCoreApplication application(argc, argv);
    DesktopLauncher desktop;
    // The argument is one element of a list, not part of a command line; `true` accepts whatever
    // it is given.
    EXPECT_TRUE(CurrentProgramLauncher().startProgram(QStringLiteral("true"), {QStringLiteral("a; rm -rf x")}));
    EXPECT_FALSE(CurrentProgramLauncher().startProgram(QStringLiteral("programma-che-non-esiste"), {}));
}

TEST(ProgramLauncher, TheDesktopsOpenerEndingWithoutOpeningTheFileIsToldOnce)
{
    int argc = 1;
    char name[] = "tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    // A stand-in for the desktop's opener, first on the way of the programs: it gets the file as its
    // one argument and finds no program for it.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    QFile opener(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    // It ends with 3 only for exactly one argument equal to the path, so a path split or altered
    // on the way would end with 0 instead.
    opener.write("#!/bin/sh\n[ \"$#\" = 1 ] && [ \"$1\" = /tmp/conti.xlsx ] && exit 3\nexit 0\n");
    // Closing writes the text out, and Linux refuses to run a file still open for writing.
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Put in front, the folder wins over an installed xdg-open, while the other programs are still
    // found.
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);

    {
        DesktopLauncher desktop;
        int told = 0;
        QEventLoop loop;
        ASSERT_TRUE(CurrentProgramLauncher().openWithDesktop(QStringLiteral("/tmp/conti.xlsx"), [&] {
            ++told;
            loop.quit();
        }));
        // The callback must wait for the event loop: a quit() before exec() has no effect, and the
        // wait would then last until the timer.
        EXPECT_EQ(told, 0) << "told only once the opener ended";
        // Only the bound of a wait that never ends.
        QTimer::singleShot(std::chrono::minutes(2), &loop, &QEventLoop::quit);
        loop.exec();
        // Delivers whatever is still pending, so that a second call would show in the count.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(told, 1);

        // Neither a text the opener could take for an option nor a missing opener starts anything.
        EXPECT_FALSE(CurrentProgramLauncher().openWithDesktop(QStringLiteral("--manual"), [&] { ++told; }));
    }
    {
        DesktopLauncher missing(QStringLiteral("apri-che-non-esiste"));
        EXPECT_FALSE(CurrentProgramLauncher().openWithDesktop(QStringLiteral("/tmp/conti.xlsx")));
    }
    // The environment belongs to the whole process, so later tests would otherwise search the
    // temporary folder.
    qputenv("PATH", path);
}

} // namespace
