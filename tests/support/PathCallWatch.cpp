// The C library's calls that take a path, passed on to it once noted. No system header that
// declares them is included here: they are declared as this file replaces them.
#include "support/PathCallWatch.h"
#include "support/FileCreationHook.h"

#include <cstddef>
#include <cstdio>
#include <dlfcn.h>
#include <mutex>
#include <pthread.h>

namespace {

constexpr int CurrentFolder = -100;  // AT_FDCWD

struct Watch {
    std::mutex guard;
    bool on = false;
    pthread_t thread{};
    std::vector<std::string> prefixes;
    std::function<bool()> counts;
    std::vector<std::string> calls;
};

Watch& watch()
{
    static Watch* const w = new Watch;
    return *w;
}

thread_local bool Noting = false;

template <class Call> Call next(const char* name)
{
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

} // namespace

PathCallWatch::PathCallWatch(std::vector<std::string> prefixes, std::function<bool()> counts)
{
    Watch& w = watch();
    const std::lock_guard<std::mutex> lock(w.guard);
    w.prefixes = std::move(prefixes);
    w.counts = std::move(counts);
    w.calls.clear();
    w.thread = ::pthread_self();
    w.on = true;
    SetPathCallNote(&NotePathCall);
}

PathCallWatch::~PathCallWatch()
{
    Watch& w = watch();
    const std::lock_guard<std::mutex> lock(w.guard);
    SetPathCallNote(nullptr);
    w.on = false;
    w.counts = nullptr;
}

std::vector<std::string> PathCallWatch::calls() const
{
    Watch& w = watch();
    const std::lock_guard<std::mutex> lock(w.guard);
    return w.calls;
}

void NotePathCall(const char* call, int folder, const char* path)
{
    if (Noting || !path || (folder != CurrentFolder && path[0] != '/'))
        return;
    Watch& w = watch();
    if (!w.on || !::pthread_equal(w.thread, ::pthread_self()))
        return;
    Noting = true;
    const std::string named(path);
    bool watched = false;
    for (const std::string& prefix : w.prefixes)
        watched = watched || named.compare(0, prefix.size(), prefix) == 0 || named + '/' == prefix;
    if (watched && w.counts && w.counts()) {
        const std::lock_guard<std::mutex> lock(w.guard);
        w.calls.push_back(std::string(call) + ' ' + named);
    }
    Noting = false;
}

// Each call noted under its own name, then passed on.
#define PASS_ON(type, name, params, args, folder, path)            \
    type name params                                               \
    {                                                              \
        NotePathCall(#name, folder, path);                         \
        static const auto call = next<type(*) params>(#name);      \
        return call args;                                          \
    }

extern "C" {

PASS_ON(int, stat, (const char* p, void* st), (p, st), CurrentFolder, p)
PASS_ON(int, stat64, (const char* p, void* st), (p, st), CurrentFolder, p)
PASS_ON(int, lstat, (const char* p, void* st), (p, st), CurrentFolder, p)
PASS_ON(int, lstat64, (const char* p, void* st), (p, st), CurrentFolder, p)
PASS_ON(int, fstatat, (int f, const char* p, void* st, int flags), (f, p, st, flags), f, p)
PASS_ON(int, fstatat64, (int f, const char* p, void* st, int flags), (f, p, st, flags), f, p)
PASS_ON(int, statx, (int f, const char* p, int flags, unsigned mask, void* st), (f, p, flags, mask, st), f, p)
PASS_ON(int, access, (const char* p, int mode), (p, mode), CurrentFolder, p)
PASS_ON(int, euidaccess, (const char* p, int mode), (p, mode), CurrentFolder, p)
PASS_ON(int, eaccess, (const char* p, int mode), (p, mode), CurrentFolder, p)
PASS_ON(int, faccessat, (int f, const char* p, int mode, int flags), (f, p, mode, flags), f, p)
PASS_ON(int, statvfs, (const char* p, void* st), (p, st), CurrentFolder, p)
PASS_ON(int, statvfs64, (const char* p, void* st), (p, st), CurrentFolder, p)
PASS_ON(int, statfs, (const char* p, void* st), (p, st), CurrentFolder, p)
PASS_ON(int, statfs64, (const char* p, void* st), (p, st), CurrentFolder, p)
PASS_ON(void*, opendir, (const char* p), (p), CurrentFolder, p)
PASS_ON(int, rmdir, (const char* p), (p), CurrentFolder, p)
PASS_ON(char*, realpath, (const char* p, char* out), (p, out), CurrentFolder, p)
PASS_ON(long, readlink, (const char* p, char* out, unsigned long size), (p, out, size), CurrentFolder, p)
PASS_ON(int, chmod, (const char* p, unsigned mode), (p, mode), CurrentFolder, p)
PASS_ON(int, fchmodat, (int f, const char* p, unsigned mode, int flags), (f, p, mode, flags), f, p)
PASS_ON(int, chown, (const char* p, unsigned u, unsigned g), (p, u, g), CurrentFolder, p)
PASS_ON(int, lchown, (const char* p, unsigned u, unsigned g), (p, u, g), CurrentFolder, p)
PASS_ON(int, truncate, (const char* p, long size), (p, size), CurrentFolder, p)
PASS_ON(int, truncate64, (const char* p, long size), (p, size), CurrentFolder, p)
PASS_ON(FILE*, fopen, (const char* p, const char* mode), (p, mode), CurrentFolder, p)
PASS_ON(FILE*, fopen64, (const char* p, const char* mode), (p, mode), CurrentFolder, p)

} // extern "C"
