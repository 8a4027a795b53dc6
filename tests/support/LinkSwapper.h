#pragma once

#include <QSet>
#include <QString>

#include <atomic>
#include <thread>

// Another user of a shared folder, watching it from a thread of its own: the moment a new entry
// whose name begins with `prefix` appears there (a file or a folder), it renames the entry aside
// (its name + "-preso") and puts a link to `target` at its name, so that whatever is then opened
// or written by that name leads to `target`. No timing: it acts on the folder's own notices.
class LinkSwapper {
public:
    LinkSwapper(const QString& folder, const QString& prefix, const QString& target);
    ~LinkSwapper();
    LinkSwapper(const LinkSwapper&) = delete;
    LinkSwapper& operator=(const LinkSwapper&) = delete;

    // True once it watches the folder.
    bool isWatching() const { return m_notify >= 0 && m_stop >= 0; }
    // How many entries it swapped so far.
    int swapped() const { return m_swapped.load(); }

private:
    void watch();

    QString m_folder;
    QString m_prefix;
    QString m_target;
    int m_notify = -1;
    int m_stop = -1;
    std::atomic<int> m_swapped{0};
    std::thread m_thread;
};
