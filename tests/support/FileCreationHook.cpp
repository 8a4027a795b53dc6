// The process's own open and mkdir calls, shown to a watch of calls by path when one is set,
// passed on to the C library's and followed by the hook.
// Fortified headers define open() inline, which this file replaces.
#undef _FORTIFY_SOURCE

#include "support/FileCreationHook.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Atomic because files may be opened on other threads while a test sets or clears the hook.
std::atomic<FileCreationHook> Hook{nullptr};
std::atomic<void*> Context{nullptr};
// One flag per thread: it holds back calls made by the hook itself, not those of other threads.
thread_local bool InHook = false;
std::atomic<PathCallNote> Note{nullptr};

void notePathCall(const char* call, int folder, const char* path)
{
    // Loaded once into a local, so a note cleared meanwhile by another thread cannot turn null
    // between test and call.
    if (const PathCallNote note = Note.load())
        note(call, folder, path);
}

template <class Call> Call next(const char* name)
{
    // RTLD_NEXT searches after this object, so it finds the C library's function and not the
    // replacement below, which would call itself endlessly.
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

// Calls the hook after a call that may have made a name, keeping the call's errno.
int afterCreation(int result, bool created)
{
    const FileCreationHook hook = Hook.load();
    // The result is not looked at: the hook also runs after a failed call, or when O_CREAT opened
    // a file that existed.
    if (!created || !hook || InHook)
        return result;
    const int err = errno;
    InHook = true;
    hook(Context.load());
    InHook = false;
    errno = err;
    return result;
}

bool creates(int flags)
{
    return (flags & O_CREAT) != 0;
}

mode_t modeOf(int flags, va_list& arguments)
{
    // Callers pass a mode only with O_CREAT or O_TMPFILE, and reading one that is absent is
    // undefined. O_TMPFILE includes the O_DIRECTORY bit, so all its bits are compared; otherwise a
    // plain folder open would match.
    return creates(flags) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

} // namespace

void SetFileCreationHook(FileCreationHook hook, void* context)
{
    // Stored before the hook, so that a thread that sees the new hook also finds its context.
    Context.store(context);
    Hook.store(hook);
}

void SetPathCallNote(PathCallNote note)
{
    Note.store(note);
}

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    notePathCall("open", AT_FDCWD, path);
    // The static looks the function up once, at the first call. The mode is passed on even when
    // the caller gave none; it is then 0 and ignored.
    static const auto call = next<int (*)(const char*, int, ...)>("open");
    return afterCreation(call(path, flags, mode), creates(flags));
}

// Code built for large files calls the 64-bit names directly, so these need replacements of their
// own.
int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    notePathCall("open64", AT_FDCWD, path);
    static const auto call = next<int (*)(const char*, int, ...)>("open64");
    return afterCreation(call(path, flags, mode), creates(flags));
}

int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    // The folder goes along because a relative path means nothing without it.
    notePathCall("openat", folder, path);
    static const auto call = next<int (*)(int, const char*, int, ...)>("openat");
    return afterCreation(call(folder, path, flags, mode), creates(flags));
}

int openat64(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    notePathCall("openat64", folder, path);
    static const auto call = next<int (*)(int, const char*, int, ...)>("openat64");
    return afterCreation(call(folder, path, flags, mode), creates(flags));
}

int mkdir(const char* path, mode_t mode) noexcept
{
    notePathCall("mkdir", AT_FDCWD, path);
    static const auto call = next<int (*)(const char*, mode_t)>("mkdir");
    // A mkdir has no flags to ask, so each one counts as a creation.
    return afterCreation(call(path, mode), true);
}

int mkdirat(int folder, const char* path, mode_t mode) noexcept
{
    notePathCall("mkdirat", folder, path);
    static const auto call = next<int (*)(int, const char*, mode_t)>("mkdirat");
    return afterCreation(call(folder, path, mode), true);
}

} // extern "C"
