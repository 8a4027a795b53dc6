#pragma once

#include "core/money/Money.h"

#include <QString>
#include <array>
#include <optional>

// Where the due dates of a document go, by the account's type and the terms' kind.
struct DueSchedule {
    QString archive;        // "sd", "st" or "sf"
    QString counter;        // the counter that numbers its records
    int archiveNumber = 0;  // for the status reports
    QString kind;           // "rd" or "rb" as written with supplier due dates
    int firstPosition = 0;  // status-report positions: counter read, counter write, append

    // The three positions of a due date at sight, or of an instalment.
    std::array<int, 3> positions(bool atSight) const
    {
        const int first = atSight ? firstPosition : firstPosition + 3;
        return {first, first + 1, first + 2};
    }
};

// Customers ("c") go to "sd" for direct remittance ("rd") and "st" for bank receipts ("rb");
// suppliers and agents ("f", "ag") to "sf". A negative amount counts as "rd". Other account types
// and kinds, the empty kind included, have no due dates.
std::optional<DueSchedule> ChooseDueSchedule(const QString& accountType, const QString& kind, Money amount);
