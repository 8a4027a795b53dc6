// The process's own fcntl calls, passed on to the C library's unless a lock is to be refused.
// Fortified headers may define fcntl() inline, which this file replaces.
#undef _FORTIFY_SOURCE

#include "support/RefusedLocks.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>

namespace {

std::atomic<bool> Refusing{false};

// True for a call that asks for a lock (not one that lets a lock go, nor asks who holds one).
bool refused(int command, void* argument)
{
    const bool locking = command == F_SETLK || command == F_SETLKW || command == F_OFD_SETLK || command == F_OFD_SETLKW;
    return Refusing.load() && locking && argument && static_cast<const struct flock*>(argument)->l_type != F_UNLCK;
}

using Call = int (*)(int, int, ...);
Call fcntlCall = nullptr;
Call fcntl64Call = nullptr;

// The C library's call `name` (found once, into `next`) with the argument that follows
// `command`, unless the lock it asks for is to be refused.
int passOn(Call& next, const char* name, int fd, int command, va_list arguments)
{
    void* argument = va_arg(arguments, void*);
    if (refused(command, argument)) {
        errno = ENOLCK;
        return -1;
    }
    if (!next)
        next = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
    return next(fd, command, argument);
}

} // namespace

RefusedLocks::RefusedLocks()
{
    Refusing.store(true);
}

RefusedLocks::~RefusedLocks()
{
    Refusing.store(false);
}

extern "C" {

int fcntl(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    const int result = passOn(fcntlCall, "fcntl", fd, command, arguments);
    va_end(arguments);
    return result;
}

int fcntl64(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    const int result = passOn(fcntl64Call, "fcntl64", fd, command, arguments);
    va_end(arguments);
    return result;
}

} // extern "C"
