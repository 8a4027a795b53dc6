/*
 * Keeps one pointer to the dialogs in use, which starts at an object that answers nothing, and
 * splits filter texts into pairs. Only the address of installed dialogs is kept, so they must stay
 * alive while installed.
 */
#include "core/dialogs/SystemDialogs.h"

namespace {

class NoDialogs : public SystemDialogs {
public:
    std::optional<FileDialogAnswer> chooseFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<int> chooseColour(int, int) override { return std::nullopt; }
    std::optional<FontChoice> chooseFont(const FontChoice&) override { return std::nullopt; }
};

NoDialogs none;
SystemDialogs* current = &none;

} // namespace

void SetSystemDialogs(SystemDialogs* dialogs)
{
    current = dialogs ? dialogs : &none;
}

SystemDialogs& CurrentSystemDialogs()
{
    return *current;
}

std::vector<FileFilter> ParseFileFilter(const QString& filter)
{
    std::vector<FileFilter> filters;
    const QStringList parts = filter.split(u'|');
    // Parts go in twos: "Text|*.txt;*.csv|Rest" makes one filter with two patterns, and the
    // unpaired "Rest" is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts))
            patterns << pattern.trimmed();
        filters.push_back({parts[i], patterns});
    }
    return filters;
}
