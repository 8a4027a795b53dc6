#include "core/files/AccountNames.h"

#include <pwd.h>

#include <vector>

QString AccountName(uid_t uid)
{
    std::vector<char> buffer(4096);
    struct passwd entry = {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}
