// scenario-runner SCRIPT [--data DIR] [--home DIR] [--from LINE] [--step-limit SECONDS]
// [--sane-config DIR]: starts the program offscreen (unless QT_QPA_PLATFORM or "-platform" names
// another window system) for a fresh user (or the user folder DIR, as a
// restart does), whose data and configuration folders lie in a temporary folder, on the default
// data directory (or on DIR, named in "rr"), with SANE's test scanner alone (or the SANE
// configuration in DIR), and plays the script (from the step after LINE); exits 1 at the first
// failing step, naming its line, or at a step still running after SECONDS (120).
#include "ScenarioRunner.h"

#include "app/AllWindows.h"
#include "core/isam/DeferredDamageChecks.h"
#include "core/windows/printing/WidgetPreviewPresenter.h"
#include "shell/DataDirectory.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/StartApplication.h"
#include "support/TempDataDir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/prctl.h>

namespace {

// SANE's configuration with its test backend alone, one colour scanner, written into `folder`;
// the folder, or an empty text when it can't be written.
QString WriteTestScannerConfiguration(const QString& folder)
{
    const std::pair<const char*, const char*> files[] = {
        {"dll.conf", "test\n"},
        {"test.conf", "number_of_devices 1\nmode Color\ndepth 8\nresolution 50\ntest-picture \"Color pattern\"\n"
                      "br_x 40.0\nbr_y 60.0\n"},
    };
    if (!QDir().mkpath(folder))
        return {};
    for (const auto& [name, text] : files) {
        QFile file(folder + u'/' + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0)
            return {};
    }
    return folder;
}

// Whether the run names the window system to play on: QT_QPA_PLATFORM set, or "-platform".
bool PlatformNamed(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // Offscreen unless told otherwise: a run needs no display, and one on the screen is asked for.
    if (!PlatformNamed(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString data, home, from, stepLimit, saneConfig;
    bool usage = args.size() < 2 || args.size() % 2 != 0;
    for (int i = 2; !usage && i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--data"))
            data = args[i + 1];
        else if (args[i] == QLatin1String("--home"))
            home = args[i + 1];
        else if (args[i] == QLatin1String("--from"))
            from = args[i + 1];
        else if (args[i] == QLatin1String("--step-limit"))
            stepLimit = args[i + 1];
        else if (args[i] == QLatin1String("--sane-config"))
            saneConfig = args[i + 1];
        else
            usage = true;
    }
    const int stepSeconds = stepLimit.isEmpty() ? ScenarioRunner::DefaultStepTimeLimit : stepLimit.toInt();
    usage = usage || stepSeconds <= 0;
    if (usage) {
        std::fputs("uso: scenario-runner SCENARIO [--data CARTELLA_DATI] [--home CARTELLA_UTENTE] [--from RIGA] "
                   "[--step-limit SECONDI] [--sane-config CARTELLA_SANE]\n", stderr);
        return 2;
    }
    const QString script = args[1];
    QString error;
    auto steps = ReadScenario(script, error);
    if (!steps) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 2;
    }
    if (!from.isEmpty()) {
        std::erase_if(*steps, [line = from.toInt()](const ScenarioStep& step) { return step.line <= line; });
        // A restarted run ends with the run that waits for it, also when that one is killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
    }

    // The user's folders of this run: nothing outside them is read or written.
    QTemporaryDir freshUser(TestFolderTemplate());
    const QString userFolder = home.isEmpty() ? freshUser.path() : QDir(home).absolutePath();
    qputenv("HOME", userFolder.toUtf8());
    qputenv("XDG_DATA_HOME", (userFolder + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (userFolder + QStringLiteral("/.config")).toUtf8());
    // The scanners the run sees do not depend on the machine: SANE's test scanner alone, unless
    // the run names a configuration of its own.
    if (saneConfig.isEmpty())
        saneConfig = WriteTestScannerConfiguration(userFolder + QStringLiteral("/sane"));
    if (saneConfig.isEmpty())
        return 2;
    qputenv("SANE_CONFIG_DIR", QDir(saneConfig).absolutePath().toLocal8Bit());
    // Written as the program writes it, the user's alone whatever the umask: the start reads it.
    if (!data.isEmpty() && !SaveRr(QDir(data).absolutePath() + u'/')) {
        std::fprintf(stderr, "impossibile scrivere rr: %s\n", std::strerror(errno));
        return 2;
    }

    RegisterAllWindows();
    // Reports show the real print preview, whose pages the steps read.
    WidgetPreviewPresenter preview;
    DeferredDamageChecks damageChecks;
    // The runner's message presenter must be in place before the start-up shows anything.
    ScenarioRunner runner(script, std::move(*steps), userFolder, QDir(saneConfig).absolutePath());
    runner.setStepTimeLimit(stepSeconds);
    runner.setCleanupOnTimeOut([&freshUser] { freshUser.remove(); });
    runner.start();
    const std::unique_ptr<MDIForm1> main(StartApplication(StartupOptions{}));
    const bool passed = runner.run();
    if (passed)
        std::printf("scenario %s: %d passi superati\n", script.toUtf8().constData(), runner.stepsRun());
    return passed ? 0 : 1;
}
