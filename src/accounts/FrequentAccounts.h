#pragma once

#include <QString>
#include <vector>

// The bookkeeper's list of most-used accounts of the chosen company and year ("ff"): one entry per
// account code with the number of times it was chosen. Every operation opens the list and closes
// it again, so that several copies of the program share it.

struct FrequentAccount {
    QString code;
    QString name;  // as the chart holds it now
    double useCount = 0;
};

// The entries whose account is still in the chart, in the order of their codes, each with the
// account's present name. Entries of deleted accounts stay in the archive unseen.
std::vector<FrequentAccount> FrequentAccounts();

enum class FrequentAddResult {
    Added,
    AlreadyListed,  // the entry and its count stay as they were
    NotInChart,     // no account has exactly that name
    NotPostable,    // a mastro or a conto
    Failed,         // the write failed and was reported
};

// Adds the account named exactly `name`, with the count 0; `listedName` takes the name as the
// chart holds it.
FrequentAddResult AddFrequentAccount(const QString& name, QString& listedName);

// Removes the entry of the account named `name`. True when the entry is gone; a name no longer
// in the chart, or a failed delete (reported), keeps it.
bool RemoveFrequentAccount(const QString& name);

// Adds 1 to the count of the entry under `code`, under the entry's record lock, so that the
// choices of several copies all count. False when there is no such entry or a call failed.
bool CountFrequentChoice(const QString& code);
