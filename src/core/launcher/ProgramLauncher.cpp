#include "core/launcher/ProgramLauncher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>
#include <utility>

namespace {

class NoLauncher : public ProgramLauncher {
public:
    bool startProgram(const QString&, const QStringList&) override { return false; }
    bool openWithDesktop(const QString&, std::function<void()>) override { return false; }
};

NoLauncher none;
ProgramLauncher* current = &none;

// An opener still running when the program ends is let go, never killed: on some desktops the
// opener waits for the program it started, the user's browser or spreadsheet.
class OpenerProcess : public QProcess {
public:
    using QProcess::QProcess;
    ~OpenerProcess() override
    {
        if (state() != NotRunning)
            setProcessState(NotRunning);
    }
};

// A local file by its absolute path, or a link with its scheme: never a text the opener could take
// for an option of its own.
bool openable(const QString& fileOrLink)
{
    if (QFileInfo(fileOrLink).isAbsolute())
        return true;
    const QUrl link(fileOrLink);
    return link.isValid() && !link.scheme().isEmpty();
}

} // namespace

void SetProgramLauncher(ProgramLauncher* launcher)
{
    current = launcher ? launcher : &none;
}

ProgramLauncher& CurrentProgramLauncher()
{
    return *current;
}

DesktopLauncher::DesktopLauncher(QString opener) : m_opener(std::move(opener))
{
    SetProgramLauncher(this);
}

DesktopLauncher::~DesktopLauncher()
{
    SetProgramLauncher(nullptr);
}

bool DesktopLauncher::startProgram(const QString& program, const QStringList& arguments)
{
    return !program.isEmpty() && QProcess::startDetached(program, arguments);
}

bool DesktopLauncher::openWithDesktop(const QString& fileOrLink, std::function<void()> notOpened)
{
    if (!openable(fileOrLink) || QStandardPaths::findExecutable(m_opener).isEmpty())
        return false;
    auto* opener = new OpenerProcess(&m_openers);
    opener->setProgram(m_opener);
    opener->setArguments({fileOrLink});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    // Told once: an opener that could not start ends there; one that ran, by its exit status.
    auto tell = std::make_shared<std::function<void()>>(std::move(notOpened));
    const auto ended = [opener, tell](bool opened) {
        opener->deleteLater();
        const std::function<void()> told = std::exchange(*tell, {});
        if (!opened && told)
            told();
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener, [ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended(false);
    });
    QObject::connect(opener, &QProcess::finished, opener, [ended](int code, QProcess::ExitStatus status) {
        ended(status == QProcess::NormalExit && code == 0);
    });
    opener->start();
    return true;
}
