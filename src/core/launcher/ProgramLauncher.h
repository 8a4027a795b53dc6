#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Starts other programs and opens files and links with the desktop's programs. Programs start with
// an argument list, never through a shell. The application installs the desktop launcher; tests
// install a scripted one that records what would have started.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // True when the program started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Hands a file (a local path) or a link to the desktop's opener; false when the opener could not
    // be started. Whether the file opened is known only when the opener ends: when it ends without
    // having opened it (no program for that kind of file), `notOpened` runs, once, later.
    virtual bool openWithDesktop(const QString& fileOrLink, std::function<void()> notOpened = {}) = 0;
};

// Installs the launcher (not owned); nullptr restores the default, which starts nothing.
void SetProgramLauncher(ProgramLauncher* launcher);
ProgramLauncher& CurrentProgramLauncher();

// The desktop's own launcher; installed for the lifetime of the object. Its opener is a program
// that takes the file or link as its one argument and ends with status 0 once the desktop's program
// for it has it; it runs in the background, and its end is heard from the event loop.
class DesktopLauncher : public ProgramLauncher {
public:
    explicit DesktopLauncher(QString opener = QStringLiteral("xdg-open"));
    ~DesktopLauncher() override;

    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openWithDesktop(const QString& fileOrLink, std::function<void()> notOpened = {}) override;

private:
    QString m_opener;
    QObject m_openers;  // the openers still running
};
