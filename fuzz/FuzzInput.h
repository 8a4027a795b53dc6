#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Fuzz input as the program would receive it: text as UTF-8 (invalid bytes become replacement
// characters, as when a file or a field hands over damaged text).
inline QString FuzzText(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Stops the run on a broken invariant, so that libFuzzer keeps the input that shows it.
#define FUZZ_CHECK(condition)                                                               \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)

// Starts the toolkit offscreen, once for the whole run (LLVMFuzzerInitialize calls it). The
// application stays until the process ends: windows the targets keep for all runs outlive it.
template <class Application>
int StartOffscreen(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static Application* const application = new Application(*argc, *argv);
    Q_UNUSED(application);
    return 0;
}
