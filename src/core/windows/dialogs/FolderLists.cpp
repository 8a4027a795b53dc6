/*
 * Shows the folders from the root down to a current one with its sub-folders, and offers the
 * mounted file systems in a box. In the folder list a double click, Enter and Backspace all go
 * through setPath(), which checks the folder, stores it and has fill() rebuild the whole list. The
 * box reads the mounted volumes once, when it is created, and finds the one holding a folder by
 * the longest matching path. The two lists do not know each other; their user keeps them in step.
 */
#include "core/windows/dialogs/FolderLists.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int DepthRole = Qt::UserRole + 1;
constexpr int IndentPixels = 12;

// Draws each entry moved right by its depth in the folder chain.
class IndentedEntries : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem moved = option;
        // Only the left edge moves: an entry at depth 2 starts 24 pixels further right and ends at
        // the same edge.
        moved.rect.setLeft(option.rect.left() + index.data(DepthRole).toInt() * IndentPixels);
        QStyledItemDelegate::paint(painter, moved, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return {size.width() + index.data(DepthRole).toInt() * IndentPixels, size.height()};
    }
};

QString cleanFolder(const QString& folder)
{
    // A relative path is taken from the working directory, and "/usr/../etc/" becomes "/etc".
    // Symbolic links stay as they are.
    return QDir::cleanPath(QDir(folder).absolutePath());
}

bool isInside(const QString& folder, const QString& root)
{
    // The added "/" keeps "/media/disk2" from counting as inside "/media/disk". The root needs its
    // own test, since no clean path starts with "//".
    return root == QLatin1String("/") || folder == root || folder.startsWith(root + u'/');
}

} // namespace

DirectoryList::DirectoryList(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new IndentedEntries(this));
    setUniformItemSizes(true);
    setIconSize(QSize(16, 16));
    connect(this, &QListWidget::itemDoubleClicked, this, &DirectoryList::openEntry);
    m_path = cleanFolder(QDir::currentPath());
    fill();
}

bool DirectoryList::setPath(const QString& folder)
{
    // An empty path would otherwise stand for the working directory.
    if (folder.trimmed().isEmpty())
        return false;
    const QString clean = cleanFolder(folder);
    const QFileInfo info(clean);
    // Listing a folder needs the right to read it, entering it the right to execute. m_path
    // changes only after these tests, so a refusal leaves the list as it was.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    m_path = clean;
    fill();
    return true;
}

void DirectoryList::fill()
{
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [&](const QString& name, const QString& path, int depth, const QIcon& icon) {
        auto* item = new QListWidgetItem(icon, name, this);
        item->setData(PathRole, path);
        item->setData(DepthRole, depth);
        return item;
    };

    int depth = 0;
    QListWidgetItem* current = add(QStringLiteral("/"), QStringLiteral("/"), depth, open);
    QString chain;
    // "/usr/share" gives "/" at depth 0, "usr" at 1 and "share" at 2, each with its full path; the
    // sub-folders follow at 3.
    for (const QString& part : m_path.split(u'/', Qt::SkipEmptyParts)) {
        chain += u'/' + part;
        current = add(part, chain, ++depth, open);
    }
    const QDir dir(m_path);
    const QStringList subFolders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subFolders)
        add(name, dir.filePath(name), depth + 1, closed);
    setCurrentItem(current);
    scrollToItem(current, QAbstractItemView::PositionAtCenter);
}

void DirectoryList::openEntry(QListWidgetItem* item)
{
    // The path is taken out of the item before setPath() runs, because fill() deletes all items,
    // this one included.
    if (item)
        setPath(item->data(PathRole).toString());
}

void DirectoryList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace && m_path != QLatin1String("/")) {
        // From "/usr/share" to "/usr", and from there to "/". If the parent cannot be read, the
        // list stays.
        setPath(QFileInfo(m_path).path());
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Handled here, the key does not go on to a surrounding dialog, where it would press the
        // default button.
        openEntry(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // Only file systems on a device: the system's own (processes, memory) are no place for files.
        if (volume.isValid() && volume.device().startsWith("/dev/") && QFileInfo(root).isDir() && !roots.contains(root))
            roots << root;
    }
    // Sorting starts after the first entry, so "/" stays on top.
    std::sort(roots.begin() + 1, roots.end());
    addItems(roots);
}

QString DriveList::driveOf(const QString& folder) const
{
    const QString clean = cleanFolder(folder);
    QString best = QStringLiteral("/");
    for (int i = 0; i < count(); ++i) {
        const QString root = itemText(i);
        // Mounts can lie inside each other, so the longest match wins: with "/", "/media" and
        // "/media/disk", the folder "/media/disk/a" belongs to "/media/disk". "/" is the answer
        // when nothing longer fits.
        if (isInside(clean, root) && root.size() > best.size())
            best = root;
    }
    return best;
}

void DriveList::showDriveOf(const QString& folder)
{
    const QSignalBlocker quiet(this);
    // driveOf() returns the text of an entry, so findText() always finds one.
    setCurrentIndex(findText(driveOf(folder)));
}
