/*
 * Turns a scenario file into a list of steps and later gives each step's text its final value.
 * Reading only splits a line into command, name and text, with the command's set below deciding
 * how the rest of the line is cut. Quotes, placeholders and escapes stay as written until
 * UnescapeScenarioText is called, so a value such as the data directory is the one in force at
 * that moment.
 */
#include "ScenarioScript.h"

#include "core/RunValues.h"
#include "core/dates/Today.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// Steps whose whole rest of line is one text.
const QSet<QString> TextOnly = {"expect-message", "expect-messages", "answer", "answer-dialog", "expect-launch",
                                 "expect-report", "answer-print", "expect-beeps", "today"};
// Steps with a name followed by a text.
const QSet<QString> NameAndText = {"value", "set", "type", "key", "select", "choose", "activate", "expect-rows", "cell", "expect-text",
                                   "expect-list", "expect-cell", "expect-dump", "expect-file", "expect-bytes", "store", "remove", "expect-page", "page", "load"};
// Steps with a single name, or none.
const QSet<QString> NameOnly = {"show", "menu", "dispatch", "click", "right-click", "popup", "close", "expect-window",
                                "expect-no-window", "expect-enabled", "expect-disabled", "expect-checked",
                                "expect-unchecked", "dump", "show-test-window", "expect-focus", "wait-enabled"};
// Steps without arguments: whatever follows the command is dropped without an error. A new command
// must be added to one of these four sets, or ReadScenario rejects the whole script.
const QSet<QString> Bare = {"expect-no-message", "expect-ended", "expect-running", "restart", "switch-away",
                            "test-endless-wait", "fail-next-print"};

} // namespace

QString WithScenarioPlaceholders(QString text)
{
    const int year = Today().year();
    static const QRegularExpression years(QStringLiteral("\\{YEAR(?:([+-])(\\d+))?\\}"));
    QString out;
    qsizetype from = 0;
    // The result is built in a second string because the match positions refer to the text as it
    // came in. With 2024 as the current year, "{YEAR-1}" captures "-" and "1" and gives 2023; a
    // plain "{YEAR}" captures nothing, which toInt() reads as 0.
    for (auto match = years.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        const int offset = m.captured(2).toInt() * (m.captured(1) == QLatin1String("-") ? -1 : 1);
        out += text.mid(from, m.capturedStart() - from) + QString::number(year + offset);
        from = m.capturedEnd();
    }
    text = out + text.mid(from);
    // Padded to two digits: 2009 gives "09", not "9".
    text.replace(QStringLiteral("{YY}"), QStringLiteral("%1").arg(year % 100, 2, 10, QChar(u'0')));
    text.replace(QStringLiteral("{TODAY}"), Today().toString(QStringLiteral("dd/MM/yyyy")));
    text.replace(QStringLiteral("{DATA}"), DataPath);
    text.replace(QStringLiteral("{PROGRAM}"), QCoreApplication::applicationDirPath() + u'/');
    return text;
}

QString UnescapeScenarioText(const QString& text)
{
    QString value = text;
    // The size check keeps a lone quote as it is, since that one character both starts and ends
    // the text.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    value = WithScenarioPlaceholders(value);
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // The escaped character is consumed together with its backslash, so two backslashes
        // followed by n give one backslash and an n, not a line feed. A backslash at the very end
        // is kept.
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            out += next == u'r' ? QChar(u'\r') : next == u'n' ? QChar(u'\n') : next;
        } else {
            out += value[i];
        }
    }
    return out;
}

std::optional<std::vector<ScenarioStep>> ReadScenario(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": impossibile leggere lo scenario");
        return std::nullopt;
    }
    std::vector<ScenarioStep> steps;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Left in place, the carriage return of a CRLF file would become part of the command or of
        // its last argument.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#'))
            continue;
        ScenarioStep step;
        // Counted from 1 with skipped lines included, as main compares it with the line given to
        // "--from".
        step.line = i + 1;
        step.source = line;
        // The command must start in the first column: an indented line gives an empty command,
        // which is refused as unknown.
        const qsizetype space = line.indexOf(u' ');
        step.command = space < 0 ? line : line.left(space);
        const QString rest = space < 0 ? QString() : line.mid(space + 1);
        if (TextOnly.contains(step.command)) {
            step.text = rest;
        } else if (NameAndText.contains(step.command)) {
            // Only the first space separates, so further blanks stay in the text.
            const qsizetype gap = rest.indexOf(u' ');
            step.name = gap < 0 ? rest : rest.left(gap);
            step.text = gap < 0 ? QString() : rest.mid(gap + 1);
        } else if (NameOnly.contains(step.command)) {
            step.name = rest.trimmed();
        } else if (!Bare.contains(step.command)) {
            error = QStringLiteral("%1:%2: passo sconosciuto: %3").arg(path).arg(step.line).arg(step.command);
            return std::nullopt;
        }
        steps.push_back(step);
    }
    return steps;
}
