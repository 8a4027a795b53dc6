// scenario-runner SCRIPT [--data DIR]: starts the program offscreen on a fresh data directory
// (or on DIR) and plays the script; exits 1 at the first failing step, naming its line.
#include "ScenarioRunner.h"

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
    if (args.size() != 2 && !(args.size() == 4 && args[2] == QLatin1String("--data"))) {
        std::fputs("uso: scenario-runner SCENARIO [--data CARTELLA_DATI]\n", stderr);
        return 2;
    }
    const QString script = args[1];
    QString error;
    auto steps = ReadScenario(script, error);
    if (!steps) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 2;
    }

    QTemporaryDir program;
    const QString programDirectory = program.path() + u'/';
    if (args.size() == 4) {
        QFile rr(programDirectory + QStringLiteral("rr"));
        if (!rr.open(QIODevice::WriteOnly))
            return 2;
        rr.write((QDir(args[3]).absolutePath() + QStringLiteral("/\r\n")).toUtf8());
    }

    std::unique_ptr<MDIForm1> main;
    std::unique_ptr<ScenarioRunner> runner;
    // The runner's message presenter must be in place before the start-up shows anything.
    runner = std::make_unique<ScenarioRunner>(script, std::move(*steps), nullptr);
    main.reset(StartApplication(StartupOptions{programDirectory}));
    runner->attach(main.get());
    const bool passed = runner->run();
    if (passed)
        std::printf("scenario %s: %d passi superati\n", script.toUtf8().constData(), runner->stepsRun());
    return passed ? 0 : 1;
}
