#pragma once

#include <QString>

#include <sys/types.h>

// The name the system knows the account `uid` by, or its number when it knows none: the words
// that name another account (whose unfinished restore holds the books back).
QString AccountName(uid_t uid);
