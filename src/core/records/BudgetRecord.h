#pragma once

#include "core/isam/Record.h"

#include <QString>
#include <array>

// The budget of one account, "bp", keyed by the account code.
struct BudgetRecord : RecordOf<BudgetRecord> {
    static constexpr const char* Spec = "$,A13#";
    static constexpr int KeyLength = 5;

    QString AccountCode;
    std::array<double, 13> MonthlyBudget{};  // elements 1 to 12: months 1 to 12; element 0 stays 0

    template <class R = BudgetRecord>
    static constexpr auto members() { return std::tuple{&R::AccountCode, &R::MonthlyBudget}; }
};
extern template class RecordOf<BudgetRecord>;
