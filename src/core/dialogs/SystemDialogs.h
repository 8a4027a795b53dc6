#pragma once

#include "core/print/PageDocument.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The system's dialogs for files, folders, colours and fonts. The application installs the widget
// dialogs; tests install scripted ones, so that no test waits on a modal dialog. Every dialog answers
// nothing when the user cancels it.

// Flags of a file dialog, numbered as the common dialog of the descriptions numbers them.
namespace FileDialogFlags {
constexpr int OverwritePrompt = 0x2;
constexpr int HideReadOnly = 0x4;
constexpr int PathMustExist = 0x800;
constexpr int FileMustExist = 0x1000;
} // namespace FileDialogFlags

struct FileDialogRequest {
    bool save = false;  // false: choose a file to open
    QString title;
    QString fileName;  // proposed name, with or without its folder
    QString filter;    // "description|patterns|description|patterns", patterns apart by ";"
    int filterIndex = 1;  // the filter shown first, counted from 1
    QString defaultExtension;  // added to a saved name typed without one
    QString initialFolder;
    int flags = 0;
};

struct FileDialogAnswer {
    QString path;
    int filterIndex = 1;  // the filter chosen when the dialog closed
};

struct FileFilter {
    QString description;
    QStringList patterns;
};

// The filters of a filter text; a description without its patterns is dropped.
std::vector<FileFilter> ParseFileFilter(const QString& filter);

// Colours are the program's colour numbers: red + 256 x green + 65536 x blue.
struct FontChoice {
    PrintFont font;
    int colour = 0;

    bool operator==(const FontChoice&) const = default;
};

class SystemDialogs {
public:
    virtual ~SystemDialogs() = default;
    virtual std::optional<FileDialogAnswer> chooseFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) = 0;
    virtual std::optional<int> chooseColour(int initial, int flags) = 0;
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial) = 0;
};

// Installs the dialogs (not owned); nullptr restores the default, which cancels every dialog.
void SetSystemDialogs(SystemDialogs* dialogs);
SystemDialogs& CurrentSystemDialogs();
