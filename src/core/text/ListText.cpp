/*
 * Translates between names and the list's ampersand notation, working on copies so that the
 * caller's text stays untouched.
 */
#include "core/text/ListText.h"

QString DoubledAmpersands(const QString& name)
{
    QString line = name;
    return line.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString SingledAmpersands(const QString& line)
{
    QString name = line;
    // The replacement does not look again at what it has written: "&&&&" becomes "&&", not "&".
    return name.replace(QLatin1String("&&"), QLatin1String("&"));
}

QString ShownListText(const QString& line)
{
    QString shown;
    shown.reserve(line.size());
    // The inner ++i consumes the second "&" of a pair, so "A&&B" shows as "A&B" while "A&B" shows
    // as "AB".
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('&'))
            shown += line[i];
        else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('&'))
            shown += line[++i];
    }
    return shown;
}
