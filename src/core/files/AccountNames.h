#pragma once

#include <QString>

#include <sys/types.h>

// The name the system knows the account `uid` by, or its number when it knows none: the words
// that name another account (whose unfinished restore holds the books back).
QString AccountName(uid_t uid);

// True when the group `gid` is the account `uid`'s own, as systems give each new account a group
// of its own: the account's primary group, named as the account, and no other account in it,
// neither listed as a member nor having it as its primary group. A group the system cannot tell
// of is no account's own.
bool IsPrivateGroupOf(gid_t gid, uid_t uid);
