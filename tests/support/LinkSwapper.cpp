/*
 * Queues a folder's notices with inotify and reads them from the file creation hook. The
 * constructor sets the watch first and the hook only if the watch stands; the hook then reads
 * notices until a name with the prefix turns up, which is swapped here or by the other account's
 * process. The destructor removes the hook before it closes the descriptor the hook reads.
 */
#include "support/LinkSwapper.h"

#include "support/FileCreationHook.h"
#include "support/OfficeAccounts.h"

#include <QFile>

#include <cstdio>
#include <sys/inotify.h>
#include <unistd.h>

LinkSwapper::LinkSwapper(const QString& folder, const QString& prefix, const QString& target, const AnotherAccountsHands* hands)
    : m_folder(folder), m_prefix(prefix), m_target(target), m_hands(hands), m_thread(std::this_thread::get_id())
{
    m_notify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (m_notify >= 0 && ::inotify_add_watch(m_notify, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO) < 0) {
        ::close(m_notify);
        m_notify = -1;
    }
    if (isWatching())
        SetFileCreationHook(&LinkSwapper::look, this);
}

LinkSwapper::~LinkSwapper()
{
    SetFileCreationHook(nullptr, nullptr);
    if (m_notify >= 0)
        ::close(m_notify);
}

void LinkSwapper::look(void* swapper)
{
    static_cast<LinkSwapper*>(swapper)->lookAtNotices();
}

void LinkSwapper::lookAtNotices()
{
    // Notices met on another thread stay queued for the next call on the thread that built the
    // object.
    if (m_acted || std::this_thread::get_id() != m_thread)
        return;
    alignas(inotify_event) char buffer[8192];
    // The descriptor does not block: an empty queue gives -1 and ends the loop.
    for (ssize_t got = ::read(m_notify, buffer, sizeof buffer); got > 0 && !m_acted; got = ::read(m_notify, buffer, sizeof buffer)) {
        for (ssize_t at = 0; at < got && !m_acted;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Events differ in length, as `len` counts the name after the fixed part; stepping on
            // here keeps the `continue` below from reading the same event again.
            at += ssize_t(sizeof(inotify_event) + event->len);
            const QString name = event->len ? QFile::decodeName(event->name) : QString();
            if (!name.startsWith(m_prefix))
                continue;
            // Set before the swap, so that a failed swap is not tried again and the notices raised
            // by the rename and the link are not acted on.
            m_acted = true;
            if (m_hands) {
                m_swapped = m_hands->swapForLink(m_folder + u'/' + name, m_target);
                continue;
            }
            const QByteArray path = QFile::encodeName(m_folder + u'/' + name);
            m_swapped = ::rename(path.constData(), QFile::encodeName(m_folder + u'/' + name + QStringLiteral("-preso")).constData()) == 0
                && ::symlink(QFile::encodeName(m_target).constData(), path.constData()) == 0;
        }
    }
}
