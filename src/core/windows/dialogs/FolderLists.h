#pragma once

#include <QComboBox>
#include <QListWidget>

// The folder list of the folder choosers: the chain of folders from the root of the file system down
// to the current folder, each indented one step more than the one above it, then the current folder's
// sub-folders. Opening an entry (double click or Enter) makes it the current folder; Backspace goes
// up one folder. A single click only highlights an entry.
class DirectoryList : public QListWidget {
    Q_OBJECT
public:
    explicit DirectoryList(QWidget* parent = nullptr);

    // The current folder as a full path: "/" for the root, any other folder without a trailing "/".
    QString path() const { return m_path; }
    // Makes `folder` the current folder; false, changing nothing, when it is no folder that can be read.
    bool setPath(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();
    void openEntry(QListWidgetItem* item);

    QString m_path;
};

// The list of the file systems the machine has mounted, by the folder each is mounted on (the root
// of the file system first): what drives are elsewhere.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // The mount folder of the file system that holds `folder`.
    QString driveOf(const QString& folder) const;
    // Shows the file system that holds `folder` as the chosen one, without signalling a choice.
    void showDriveOf(const QString& folder);
    QString drive() const { return currentText(); }
};
