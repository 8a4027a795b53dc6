#pragma once

#include <QString>
#include <optional>

// What the account view shows of one account of the chosen chart.
struct AccountView {
    QString opening;    // the four amounts, "###,###,##0.00"
    QString debit;
    QString credit;
    QString balance;
    QString mastroLine; // a mastro: "patrimoniale" or "economico"; any other account: its mastro's name
    bool showsConto = false;  // below conto level: the conto's name in contoLine
    QString contoLine;
};

// Looks the account named exactly `name` up; none when no account has that name (not reported).
// A parent that cannot be read is reported (reading, chart, position 196 for a conto's mastro,
// 197 and 198 for the mastro and conto of the others) and shows an empty name.
std::optional<AccountView> ReadAccountView(const QString& name);
