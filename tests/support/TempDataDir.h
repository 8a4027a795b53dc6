#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh user folder for one test: XDG_DATA_HOME and XDG_CONFIG_HOME point inside it while the
// object lives, so the default data directory and the files "rr" and "www" lie there; DataPath is
// that default data directory, as in a one-workstation install.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();

    // The data directory, with a trailing "/".
    QString path() const { return m_path; }
    // The user's configuration folder for the program ("rr", "www"), with a trailing "/".
    QString configPath() const { return m_configPath; }
    // Full archive name (no extension) of `prefix` in this directory.
    QString archive(const QString& prefix) const { return path() + prefix; }

private:
    struct SavedVariable {
        const char* name;
        bool set;
        QByteArray value;
    };
    static SavedVariable point(const char* name, const QString& folder);
    static void restore(const SavedVariable& variable);

    QTemporaryDir m_dir;
    QString m_previous;
    SavedVariable m_dataHome;
    SavedVariable m_configHome;
    QString m_path;
    QString m_configPath;
};

// The template of a temporary folder for test data: in memory where there is one, as every
// archive write waits for the disk, which tells a test nothing and would make the suite slow on a
// busy disk.
QString TestFolderTemplate();

// Folder of the tools built with the project (archive-dump, test workers).
QString toolsDir();
