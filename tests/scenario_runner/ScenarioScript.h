#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One line of a scenario: the command word, its arguments and where it stands.
struct ScenarioStep {
    int line = 0;
    QString source;   // the line as written
    QString command;
    QString name;     // first argument
    QString text;     // the rest of the line after the name (after the command for one-argument steps)
};

// Reads a scenario: one step a line, "#" comments and blank lines skipped. Texts may be written
// between double quotes (to keep blanks at their ends) and use \r, \n and \\.
std::optional<std::vector<ScenarioStep>> ReadScenario(const QString& path, QString& error);

// The text with each placeholder given its value as the step runs, the same in a step's text and
// in every file a step compares or loads: "{YEAR}" the current calendar year (the test company's),
// "{YEAR-N}" and "{YEAR+N}" the years before and after it, "{YY}" its last two digits, "{TODAY}"
// today's date as dd/mm/yyyy, "{DATA}" the data directory and "{PROGRAM}" the program's folder.
QString WithScenarioPlaceholders(QString text);

// A step's text without its enclosing quotes, its placeholders replaced and its escapes read.
QString UnescapeScenarioText(const QString& text);
