#include "support/LinkSwapper.h"

#include <QFile>

#include <cstdint>
#include <cstdio>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

const QString AsideSuffix = QStringLiteral("-preso");

} // namespace

LinkSwapper::LinkSwapper(const QString& folder, const QString& prefix, const QString& target)
    : m_folder(folder), m_prefix(prefix), m_target(target)
{
    m_notify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    m_stop = ::eventfd(0, EFD_CLOEXEC);
    if (m_notify >= 0 && ::inotify_add_watch(m_notify, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO) < 0) {
        ::close(m_notify);
        m_notify = -1;
    }
    if (isWatching())
        m_thread = std::thread([this] { watch(); });
}

LinkSwapper::~LinkSwapper()
{
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t told = ::write(m_stop, &one, sizeof one);
        m_thread.join();
    }
    if (m_notify >= 0)
        ::close(m_notify);
    if (m_stop >= 0)
        ::close(m_stop);
}

void LinkSwapper::watch()
{
    QSet<QString> ownLinks;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        pollfd fds[2] = {{m_notify, POLLIN, 0}, {m_stop, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN))
            return;
        const ssize_t got = ::read(m_notify, buffer, sizeof buffer);
        for (ssize_t at = 0; got > 0 && at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            const QString name = event->len ? QFile::decodeName(event->name) : QString();
            if (!name.startsWith(m_prefix) || name.endsWith(AsideSuffix) || ownLinks.remove(name))
                continue;
            const QByteArray path = QFile::encodeName(m_folder + u'/' + name);
            if (::rename(path.constData(), QFile::encodeName(m_folder + u'/' + name + AsideSuffix).constData()) != 0)
                continue;  // gone already
            ownLinks.insert(name);
            if (::symlink(QFile::encodeName(m_target).constData(), path.constData()) == 0)
                ++m_swapped;
        }
    }
}
