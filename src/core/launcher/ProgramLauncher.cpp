#include "core/launcher/ProgramLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

class NoLauncher : public ProgramLauncher {
public:
    bool startProgram(const QString&, const QStringList&) override { return false; }
    bool openWithDesktop(const QString&) override { return false; }
};

NoLauncher none;
ProgramLauncher* current = &none;

} // namespace

void SetProgramLauncher(ProgramLauncher* launcher)
{
    current = launcher ? launcher : &none;
}

ProgramLauncher& CurrentProgramLauncher()
{
    return *current;
}

bool DesktopLauncher::startProgram(const QString& program, const QStringList& arguments)
{
    return !program.isEmpty() && QProcess::startDetached(program, arguments);
}

bool DesktopLauncher::openWithDesktop(const QString& fileOrLink)
{
    const QUrl url = QFileInfo(fileOrLink).isAbsolute() ? QUrl::fromLocalFile(fileOrLink) : QUrl(fileOrLink);
    return url.isValid() && QDesktopServices::openUrl(url);
}
