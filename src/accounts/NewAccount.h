#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// A new item of the chart of accounts of the chosen company and year: a mastro, a conto under a
// mastro or a sottoconto under a conto, numbered by the counter "conto".

enum class ChartLevel { Mastro, Conto, Sottoconto };

struct NewAccountInput {
    ChartLevel level = ChartLevel::Sottoconto;
    QString description;               // as typed; stored without blanks at its ends
    double openingBalance = 0;
    bool incomeStatement = false;      // a mastro's nature: "Economico" rather than "Patrimoniale"
    std::optional<QString> parentName; // the mastro of a conto, the conto of a sottoconto
};

// Where a refused save sends the user back to.
enum class NewAccountFault { None, Description, Parent };

struct NewAccountResult {
    bool saved = false;
    NewAccountFault fault = NewAccountFault::None;  // None also when an archive error was reported
    QString code;                                   // the code the item was saved under
};

// The names of the chart's accounts of one type ("m" mastri, "cc" conti) in name order.
QStringList ChartNamesOfType(const QString& type);

// Checks the input, draws the next code and writes the item. Refusals beep and show their message;
// archive errors are reported. The name is looked up trimmed, and again under the counter's lock,
// which is held until the item is written, so that two copies of the program never both save one
// name. A parent that cannot be read, or a counter at 99999, refuses the save with nothing written.
NewAccountResult SaveNewAccount(const NewAccountInput& input);
