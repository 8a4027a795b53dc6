// scenario-runner SCRIPT [--data DIR [--from LINE]]: starts the program offscreen on a fresh data
// directory (or on DIR) and plays the script (from the step after LINE); exits 1 at the first
// failing step, naming its line.
#include "ScenarioRunner.h"

#include "company/windows/CompanyWindows.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/StartApplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool data = args.size() >= 4 && args[2] == QLatin1String("--data");
    const bool from = args.size() == 6 && data && args[4] == QLatin1String("--from");
    if (args.size() != 2 && !(args.size() == 4 && data) && !from) {
        std::fputs("uso: scenario-runner SCENARIO [--data CARTELLA_DATI [--from RIGA]]\n", stderr);
        return 2;
    }
    const QString script = args[1];
    QString error;
    auto steps = ReadScenario(script, error);
    if (!steps) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 2;
    }
    if (from)
        std::erase_if(*steps, [line = args[5].toInt()](const ScenarioStep& step) { return step.line <= line; });

    QTemporaryDir program;
    const QString programDirectory = program.path() + u'/';
    if (data) {
        QFile rr(programDirectory + QStringLiteral("rr"));
        if (!rr.open(QIODevice::WriteOnly))
            return 2;
        rr.write((QDir(args[3]).absolutePath() + QStringLiteral("/\r\n")).toUtf8());
    }

    RegisterCompanyWindows();
    // The runner's message presenter must be in place before the start-up shows anything.
    ScenarioRunner runner(script, std::move(*steps));
    runner.start();
    const std::unique_ptr<MDIForm1> main(StartApplication(StartupOptions{programDirectory}));
    const bool passed = runner.run();
    if (passed)
        std::printf("scenario %s: %d passi superati\n", script.toUtf8().constData(), runner.stepsRun());
    return passed ? 0 : 1;
}
