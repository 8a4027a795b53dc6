#pragma once

#include <QGuiApplication>

#include <benchmark/benchmark.h>

// The main of a benchmark that draws or lays out text: a GUI application (offscreen unless a
// platform is named), then every benchmark of the program.
inline int RunGuiBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
