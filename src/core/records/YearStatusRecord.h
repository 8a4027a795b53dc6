#pragma once

#include "core/isam/Record.h"

#include <QString>

// The flags of the year-end procedures of a company and year "ct", one record keyed "1".
// A flag holds "n" once its procedure has been made, else it is empty.
struct YearStatusRecord : RecordOf<YearStatusRecord> {
    static constexpr const char* Spec = "$,$,$,$,$,$";
    static constexpr int KeyLength = 1;

    QString IncomeAccountsClosed;
    QString BalanceAccountsClosed;
    QString OpeningEntryMade;
    QString OpenItemsTransferred;
    QString Reserved5;
    QString OpeningEntryDate;  // "yyyymmdd"

    template <class R = YearStatusRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::IncomeAccountsClosed, &R::BalanceAccountsClosed, &R::OpeningEntryMade,
                          &R::OpenItemsTransferred, &R::Reserved5, &R::OpeningEntryDate};
    }
};
extern template class RecordOf<YearStatusRecord>;
