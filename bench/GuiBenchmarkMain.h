#pragma once

#include <QGuiApplication>

#include <benchmark/benchmark.h>

// Benchmarks draw offscreen unless a platform is named.
inline void DrawOffscreenUnlessNamed()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The main of a benchmark that draws or lays out text: a GUI application, then every benchmark of
// the program.
inline int RunGuiBenchmarks(int argc, char** argv)
{
    DrawOffscreenUnlessNamed();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
