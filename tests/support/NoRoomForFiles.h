#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of this process can grow: every write to a file fails as on a full disk
// (the signal such a write raises is ignored, so the write just fails).
class NoRoomForFiles {
public:
    NoRoomForFiles()
    {
        getrlimit(RLIMIT_FSIZE, &m_limit);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit none = {0, m_limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomForFiles()
    {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }
    NoRoomForFiles(const NoRoomForFiles&) = delete;
    NoRoomForFiles& operator=(const NoRoomForFiles&) = delete;

private:
    struct rlimit m_limit = {};
    void (*m_signal)(int) = SIG_DFL;
};
