#pragma once

#include <QString>
#include <QStringList>

// Starts other programs and opens files and links with the desktop's programs. Programs start with
// an argument list, never through a shell. The application installs the desktop launcher; tests
// install a scripted one that records what would have started.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // True when the program started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Opens a file (a local path) or a link with the desktop's program for it; true when it opened.
    virtual bool openWithDesktop(const QString& fileOrLink) = 0;
};

// Installs the launcher (not owned); nullptr restores the default, which starts nothing.
void SetProgramLauncher(ProgramLauncher* launcher);
ProgramLauncher& CurrentProgramLauncher();

// The desktop's own launcher; installed for the lifetime of the object.
class DesktopLauncher : public ProgramLauncher {
public:
    DesktopLauncher() { SetProgramLauncher(this); }
    ~DesktopLauncher() override { SetProgramLauncher(nullptr); }

    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openWithDesktop(const QString& fileOrLink) override;
};
