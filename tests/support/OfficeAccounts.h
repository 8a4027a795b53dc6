#pragma once

#include <QString>

#include <functional>
#include <vector>
#include <sys/types.h>

// Two user accounts of one group, as the users of an office who share a data directory: fixed
// numbers that no user database needs to know. A test running as the system's administrator
// becomes one of them in a child process; elsewhere it cannot, and skips.
constexpr uid_t FirstAccount = 47101;
constexpr uid_t SecondAccount = 47102;
constexpr gid_t OfficeGroup = 47100;

// True when this process may become the accounts (it runs as the system's administrator) and the
// place of the tests' temporary folders lets every user through to them.
bool CanBecomeAccounts();
// Points XDG_CONFIG_HOME at the configuration folder of `account`, "config-<account>" in `home`,
// made for it (0700) when missing and given to it when the administrator made it; anything else
// standing there is left as it is. False when it cannot.
bool UseConfigHomeOf(uid_t account, const QString& home);
// In a child process: becomes `account`, of the office group alone, with the umask `mask`, its
// configuration folder in `home` (see UseConfigHomeOf). False when it cannot.
bool BecomeAccount(uid_t account, const QString& home, mode_t mask = 002);
// Runs `work` in a child process as `account` (see BecomeAccount) and waits for it: true when it
// became the account and `work` returned true.
bool RunAsAccount(uid_t account, const QString& home, const std::function<bool()>& work);
// While it lives, this whole process acts as `account` of the office group alone (its effective
// ids, umask 002), as the administrator again once it goes: for a window, which a forked child
// cannot run (its configuration folder given by UseConfigHomeOf). isActing() false when it cannot.
class ActingAs {
public:
    explicit ActingAs(uid_t account);
    ~ActingAs();
    ActingAs(const ActingAs&) = delete;
    ActingAs& operator=(const ActingAs&) = delete;

    bool isActing() const { return m_acting; }

private:
    std::vector<gid_t> m_groups;
    mode_t m_mask = 0;
    bool m_acting = false;
};

// Makes `folder`, in a test's own temporary folder (see TestFolderTemplate), the office's shared
// folder, the administrator's, writable by the group (2775), and the folders above it up to that
// temporary folder reachable by anyone: never a folder above it, which must let everyone through
// already. False when it cannot.
bool ShareWithOffice(const QString& folder);
// Makes the data directory (DataPath) the office's shared folder and `homes`, where the accounts'
// configuration folders go, reachable by them (see ShareWithOffice); then the first account's
// copy makes there the books of company "AB", 2011, that the sample entries post to: the chart and
// counters (putPostingChart), the journal and the typed rows. False when it cannot.
bool OfficePostingBooks(const QString& homes);
// Gives the link (or file) `path` itself to `account`, as if that account had made it there.
bool GiveTo(const QString& path, uid_t account);

// A process of `account`, another user of the office, standing by to act in a shared folder the
// moment it is asked to (see LinkSwapper): it renames an entry aside (its name + "-preso") and
// puts a link of its own to a target at its name. Started by the administrator, before the copy
// it acts against becomes an account of its own; that copy, forked after it, asks it too.
class AnotherAccountsHands {
public:
    explicit AnotherAccountsHands(uid_t account);
    ~AnotherAccountsHands();
    AnotherAccountsHands(const AnotherAccountsHands&) = delete;
    AnotherAccountsHands& operator=(const AnotherAccountsHands&) = delete;

    bool isReady() const { return m_pid > 0; }
    // Swaps the entry `path` for a link to `target`, and waits for the account to say it did:
    // true when it did.
    bool swapForLink(const QString& path, const QString& target) const;

private:
    pid_t m_pid = -1;
    int m_asks = -1;
    int m_answers = -1;
};
