/*
 * Answers two questions from the system's account and group databases: what an account is called,
 * and whether a group belongs to one account alone. The second answer is worked out once for each
 * pair of group and account and kept for the run, so later changes to the databases are not seen.
 * A failed look-up is kept as false too.
 */
#include "core/files/AccountNames.h"

#include <grp.h>
#include <pwd.h>

#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

QString AccountName(uid_t uid)
{
    std::vector<char> buffer(4096);
    struct passwd entry = {};
    struct passwd* found = nullptr;
    // getpwuid_r also returns 0 when no such account exists, with `found` left null, so both are
    // tested.
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

namespace {

bool lookUpPrivateGroup(gid_t gid, uid_t uid)
{
    std::vector<char> accountBuffer(16384), groupBuffer(65536);
    struct passwd account = {};
    struct passwd* accountFound = nullptr;
    struct group group = {};
    struct group* groupFound = nullptr;
    if (::getpwuid_r(uid, &account, accountBuffer.data(), accountBuffer.size(), &accountFound) != 0 || !accountFound
        || account.pw_gid != gid || ::getgrgid_r(gid, &group, groupBuffer.data(), groupBuffer.size(), &groupFound) != 0 || !groupFound
        || std::strcmp(group.gr_name, account.pw_name) != 0)
        return false;
    // The account may be listed in its own group; another name settles the answer.
    for (char** member = group.gr_mem; member && *member; ++member) {
        if (std::strcmp(*member, account.pw_name) != 0)
            return false;
    }
    // The accounts database read whole, once for the run: another account may have the group as
    // its primary group without being listed in it.
    bool alone = true;
    ::setpwent();
    // getpwent walks one cursor shared by the whole process; the lock held by IsPrivateGroupOf
    // keeps two of these look-ups from mixing.
    while (const struct passwd* other = ::getpwent()) {
        if (other->pw_gid == gid && other->pw_uid != uid)
            alone = false;
    }
    ::endpwent();
    return alone;
}

} // namespace

bool IsPrivateGroupOf(gid_t gid, uid_t uid)
{
    static std::mutex guard;
    static std::map<std::pair<gid_t, uid_t>, bool> known;
    const std::lock_guard<std::mutex> lock(guard);
    const auto [at, added] = known.try_emplace({gid, uid}, false);
    if (added)
        at->second = lookUpPrivateGroup(gid, uid);
    return at->second;
}
