#include "core/archives/FileSwap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

const QString StagingPrefix = QStringLiteral(".ripristino-");
const QString KeptFolder = QStringLiteral("sostituiti");
const QString JournalName = QStringLiteral("giornale");
const QByteArray Forward = "avanti";
const QByteArray Back = "indietro";

bool renamed(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A link counts as a file: it is moved, never followed.
bool present(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool synced(const QString& path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool done = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return done;
}

// A name the journal may hold: a file straight in the folder.
bool plainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && name != u"." && name != u"..";
}

// One swap: the new files in its staging folder, the replaced ones in "sostituiti" there.
struct Staging {
    QString folder;  // the folder the files go to, ending in "/"
    QString path;    // the staging folder, ending in "/"

    QString staged(const QString& name) const { return path + name; }
    QString kept(const QString& name) const { return path + KeptFolder + u'/' + name; }
    QString target(const QString& name) const { return folder + name; }
    QString journal() const { return path + JournalName; }

    // The journal is whole or missing: it is written aside, made durable and renamed into place.
    bool writeJournal(const QByteArray& direction, const QStringList& names) const
    {
        const QString aside = journal() + QStringLiteral(".new");
        QFile file(aside);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QByteArray text = direction + '\n' + names.join(u'\n').toUtf8() + '\n';
        const bool written = file.write(text) == text.size() && file.flush() && ::fsync(file.handle()) == 0;
        file.close();
        return written && renamed(aside, journal()) && synced(path, true);
    }

    // Puts one new file in place; again after a stop half-way, it carries on from where that left.
    bool place(const QString& name) const
    {
        if (!present(staged(name)))
            return true;
        if (present(target(name)) && !present(kept(name)) && !renamed(target(name), kept(name)))
            return false;
        return renamed(staged(name), target(name));
    }

    // Puts one replaced file back, the new one returning to the staging folder, so that this too
    // can run again after a stop half-way.
    bool putBack(const QString& name) const
    {
        if (!present(staged(name)) && present(target(name)) && !renamed(target(name), staged(name)))
            return false;
        return !present(kept(name)) || renamed(kept(name), target(name));
    }

    // Runs the swap of `names` to its end, going back from the first file that cannot be put in
    // place. The journal and the staging folder go once the folder's new names are durable; when a
    // file cannot be put back either, they stay for the next attempt. True when all are in place.
    bool run(const QStringList& names, bool forward) const
    {
        if (forward && !std::all_of(names.begin(), names.end(), [&](const QString& name) { return place(name); })) {
            forward = false;
            // Stopped from here on, the swap goes back; should the journal not say so, forward again.
            writeJournal(Back, names);
        }
        if (!forward && !std::all_of(names.rbegin(), names.rend(), [&](const QString& name) { return putBack(name); }))
            return false;
        if (!synced(folder, true) || !synced(path, true) || !QFile::remove(journal()) || !synced(path, true))
            return false;
        QDir(path).removeRecursively();
        return forward;
    }
};

// The direction and the names of a journal; none when it cannot be read or is not one of ours.
std::optional<std::pair<bool, QStringList>> readJournal(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (lines.size() < 2 || !lines.last().isEmpty())
        return std::nullopt;
    lines.removeLast();
    const QByteArray direction = lines.takeFirst().toUtf8();
    if ((direction != Forward && direction != Back) || !std::all_of(lines.begin(), lines.end(), plainName))
        return std::nullopt;
    return std::pair{direction == Forward, lines};
}

} // namespace

FileSwap::FileSwap(const QString& folder)
    : m_folder(folder), m_staging(folder + StagingPrefix + QStringLiteral("XXXXXX"))
{
    m_valid = m_staging.isValid() && QDir(m_staging.path()).mkdir(KeptFolder);
}

QString FileSwap::stagedPath(const QString& name) const
{
    return m_staging.path() + u'/' + name;
}

bool FileSwap::putInPlace(const QStringList& names)
{
    const Staging staging{m_folder, m_staging.path() + u'/'};
    if (!m_valid || !std::all_of(names.begin(), names.end(), plainName) || !synced(staging.path, true)
        || !staging.writeJournal(Forward, names))
        return false;
    // From the journal on, the staging folder may hold the only copy of a replaced file.
    m_staging.setAutoRemove(false);
    m_valid = false;
    return staging.run(names, true);
}

namespace {

QStringList stagingFolders(const QString& folder)
{
    return QDir(folder).entryList({StagingPrefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

bool FileSwapsLeft(const QString& folder)
{
    return !stagingFolders(folder).isEmpty();
}

void FinishLeftFileSwaps(const QString& folder)
{
    for (const QString& name : stagingFolders(folder)) {
        const Staging staging{folder, folder + name + u'/'};
        // Stopped before its journal, a swap had not touched the folder yet.
        if (!present(staging.journal())) {
            QDir(staging.path).removeRecursively();
            continue;
        }
        if (const auto journal = readJournal(staging.journal()))
            staging.run(journal->second, journal->first);
    }
}
