// The C library's removals and renames by path, noted for a watch of calls by path (see
// PathCallWatch) and passed on. Weak: a test that replaces these calls itself keeps its own.
#include "support/PathCallWatch.h"

#include <dlfcn.h>

namespace {

constexpr int CurrentFolder = -100;  // AT_FDCWD

template <class Call> Call next(const char* name)
{
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

[[gnu::weak]] int unlink(const char* path)
{
    NotePathCall("unlink", CurrentFolder, path);
    static const auto call = next<int (*)(const char*)>("unlink");
    return call(path);
}

[[gnu::weak]] int unlinkat(int folder, const char* path, int flags)
{
    NotePathCall("unlinkat", folder, path);
    static const auto call = next<int (*)(int, const char*, int)>("unlinkat");
    return call(folder, path, flags);
}

[[gnu::weak]] int rename(const char* from, const char* to)
{
    NotePathCall("rename", CurrentFolder, from);
    NotePathCall("rename", CurrentFolder, to);
    static const auto call = next<int (*)(const char*, const char*)>("rename");
    return call(from, to);
}

[[gnu::weak]] int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    NotePathCall("renameat", fromFolder, from);
    NotePathCall("renameat", toFolder, to);
    static const auto call = next<int (*)(int, const char*, int, const char*)>("renameat");
    return call(fromFolder, from, toFolder, to);
}

[[gnu::weak]] int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
{
    NotePathCall("renameat2", fromFolder, from);
    NotePathCall("renameat2", toFolder, to);
    static const auto call = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return call(fromFolder, from, toFolder, to, flags);
}

} // extern "C"
