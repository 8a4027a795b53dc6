#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh data directory for one test; DataPath and the program's folder (the files "rr", "www"
// and the help) point to it while the object lives, as in a one-workstation install.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();

    // The path with a trailing "/".
    QString path() const;
    // Full archive name (no extension) of `prefix` in this directory.
    QString archive(const QString& prefix) const { return path() + prefix; }

private:
    QTemporaryDir m_dir;
    QString m_previous;
    QString m_previousProgramFolder;
};

// Folder of the tools built with the project (archive-dump, test workers).
QString toolsDir();
