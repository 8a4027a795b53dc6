/*
 * The dialogs draw on one answer queue through nextAnswer, so a test must queue its texts in the
 * order the dialogs come up. The methods here record the request, title or count before taking the
 * answer, so cancelled dialogs show up too. The text is then turned into the type the dialog
 * returns.
 */
#include "support/ScriptedSystemDialogs.h"

#include <QRegularExpression>

QString ScriptedSystemDialogs::nextAnswer()
{
    if (answers.empty())
        return {};
    const QString answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<FileDialogAnswer> ScriptedSystemDialogs::chooseFile(const FileDialogRequest& request)
{
    files.push_back(request);
    const QString path = nextAnswer();
    if (path.isEmpty())
        return std::nullopt;
    const std::vector<FileFilter> filters = ParseFileFilter(request.filter);
    // Only the file name is matched, without regard to case, and filters count from 1: with *.txt
    // in the first filter and *.pdf in the second, /tmp/a.PDF gives 2.
    for (std::size_t i = 0; i < filters.size(); ++i)
        for (const QString& pattern : filters[i].patterns)
            if (QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive).match(path.section(u'/', -1)).hasMatch())
                return FileDialogAnswer{path, static_cast<int>(i) + 1};
    return FileDialogAnswer{path, request.filterIndex};
}

std::optional<QString> ScriptedSystemDialogs::chooseFolder(const QString& title, const QString&)
{
    folderTitles.push_back(title);
    const QString folder = nextAnswer();
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::optional<int> ScriptedSystemDialogs::chooseColour(int, int)
{
    ++colourDialogs;
    bool number = false;
    const int colour = nextAnswer().toInt(&number);
    if (!number)
        return std::nullopt;
    return colour;
}

std::optional<FontChoice> ScriptedSystemDialogs::chooseFont(const FontChoice& initial)
{
    ++fontDialogs;
    // An empty answer splits into one empty part, so the size check below cancels on it.
    const QStringList parts = nextAnswer().split(u';');
    if (parts.size() < 2 || parts[0].isEmpty())
        return std::nullopt;
    const QString flags = parts.value(2);
    bool coloured = false;
    const int colour = parts.value(3).toInt(&coloured);
    return FontChoice{{parts[0], parts[1].toDouble(), flags.contains(u'b'), flags.contains(u'i'), flags.contains(u'u'),
                          flags.contains(u's')},
        coloured ? colour : initial.colour};
}
