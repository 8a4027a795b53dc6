#pragma once

#include <QString>

// Where a file dialog over the user's own files (workbooks, PDF prints) starts: in the folder of
// the last file chosen through it, at first in the user's documents folder, or in the home folder
// where there is none. Never among the archives of the data directory.
class RememberedFolder {
public:
    QString folder() const;
    // Takes the folder of a file the user chose.
    void remember(const QString& chosenPath);

private:
    QString m_folder;
};
