/*
 * Maps toolbar button indexes to icon names and looks them up in the theme that
 * UseToolbarIconTheme selects, so that call comes before the toolbar asks for its icons.
 */
#include "shell/windows/ToolbarIcons.h"

#include <QStandardPaths>

namespace {

struct Picture {
    int index;
    const char* name;  // the picture's name in the freedesktop icon naming
};

// The indexes are not contiguous: 9, 10, 12, 17 and 18 have no picture, so look entries up by the
// index field, not by array position.
constexpr Picture Pictures[] = {
    {0, "system-log-out"},         {1, "preferences-system-windows"}, {2, "accessories-calculator"},
    {3, "x-office-spreadsheet"},   {4, "x-office-document"},          {5, "x-office-calendar"},
    {6, "accessories-text-editor"}, {7, "preferences-system"},        {8, "x-office-address-book"},
    {11, "document-new"},          {13, "mail-forward"},              {14, "document-open"},
    {15, "edit-undo"},             {16, "edit-redo"},                 {19, "printer"},
    {20, "list-add"},              {21, "media-floppy"},              {22, "go-down"},
    {23, "go-up"},
};

} // namespace

void UseToolbarIconTheme()
{
    QStringList folders = QIcon::themeSearchPaths();
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        // Existing search paths keep their place and precedence; a data folder already listed is
        // not added twice.
        if (!folders.contains(data + QStringLiteral("/icons")))
            folders << data + QStringLiteral("/icons");
    }
    QIcon::setThemeSearchPaths(folders);
    QIcon::setThemeName(QStringLiteral("Tango"));
}

QIcon ToolbarIcon(int index)
{
    for (const Picture& picture : Pictures) {
        if (picture.index == index)
            return QIcon::fromTheme(QLatin1String(picture.name));
    }
    // An index without an entry gives a null icon, not an error.
    return {};
}
