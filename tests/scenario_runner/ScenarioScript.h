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
// between double quotes (to keep blanks at their ends) and use \r, \n and \\; "{YEAR}" stands for
// the current calendar year ("{YEAR+1}", "{YEAR-2}" for the years around it) and "{DATA}" for the
// data directory (as the step runs).
std::optional<std::vector<ScenarioStep>> ReadScenario(const QString& path, QString& error);

QString UnescapeScenarioText(const QString& text);

// "{YEAR}", "{YEAR+N}" and "{YEAR-N}" replaced by the current calendar year and the years around
// it, so that scripts and the files they compare keep passing from one year to the next.
void ReplaceYears(QString& text);
