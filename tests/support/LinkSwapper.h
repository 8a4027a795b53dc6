#pragma once

#include <QString>

#include <thread>

// Another user of a shared folder who watches it and, the moment the first new entry whose name
// begins with `prefix` appears there (a file or a folder), renames it aside (its name + "-preso")
// and puts a link to `target` at its name, so that whatever is then opened or written by that
// name leads to `target`. It acts once, on the folder's own notice of the entry, right after the
// call of this process that made it and before that call returns: no timing decides whether it
// acts in time. With `hands`, that other user is another account of the office, whose own process
// does the swap (this one waits for it).
class AnotherAccountsHands;

class LinkSwapper {
public:
    LinkSwapper(const QString& folder, const QString& prefix, const QString& target, const AnotherAccountsHands* hands = nullptr);
    ~LinkSwapper();
    LinkSwapper(const LinkSwapper&) = delete;
    LinkSwapper& operator=(const LinkSwapper&) = delete;

    // True once it watches the folder.
    bool isWatching() const { return m_notify >= 0; }
    // True once it swapped the entry.
    bool swapped() const { return m_swapped; }

private:
    static void look(void* swapper);
    void lookAtNotices();

    QString m_folder;
    QString m_prefix;
    QString m_target;
    const AnotherAccountsHands* m_hands = nullptr;
    std::thread::id m_thread;
    int m_notify = -1;
    bool m_acted = false;
    bool m_swapped = false;
};
