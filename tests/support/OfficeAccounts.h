#pragma once

#include <QString>

#include <functional>
#include <sys/types.h>

// Two user accounts of one group, as the users of an office who share a data directory: fixed
// numbers that no user database needs to know. A test running as the system's administrator
// becomes one of them in a child process; elsewhere it cannot, and skips.
constexpr uid_t FirstAccount = 47101;
constexpr uid_t SecondAccount = 47102;
constexpr gid_t OfficeGroup = 47100;

// True when this process may become the accounts (it runs as the system's administrator).
bool CanBecomeAccounts();
// In a child process: becomes `account`, of the office group alone, with the umask `mask`; its
// configuration folder "config-<account>" in `home`, made for it when missing. False when it
// cannot.
bool BecomeAccount(uid_t account, const QString& home, mode_t mask = 002);
// Runs `work` in a child process as `account` (see BecomeAccount) and waits for it: true when it
// became the account and `work` returned true.
bool RunAsAccount(uid_t account, const QString& home, const std::function<bool()>& work);
// Makes `folder` the office's shared folder, the administrator's, writable by the group (2775),
// and the folders above it reachable by anyone.
bool ShareWithOffice(const QString& folder);
// Gives the link (or file) `path` itself to `account`, as if that account had made it there.
bool GiveTo(const QString& path, uid_t account);
