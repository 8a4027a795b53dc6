#pragma once

#include "core/isam/Record.h"

#include <QString>
#include <cstdint>

// One code of the company list "dataz": 380 records, "AB" to "ZZ"; a free code has an empty name.
struct CompanyRecord : RecordOf<CompanyRecord> {
    static constexpr const char* Spec = "x40$,$,$,$,%,%,$";
    static constexpr int KeyLength = 2;

    QString Name;              // index 1: the company choice finds a company by name
    QString Address;
    QString Town;
    QString VatNumber;
    std::int16_t CodeUsed = 0;  // 1 once the code has ever held a company
    std::int16_t Active = 0;    // 1 while the code holds a company
    QString Password;          // stored transformed; empty when the company has none

    template <class R = CompanyRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::Name, &R::Address, &R::Town, &R::VatNumber, &R::CodeUsed, &R::Active, &R::Password};
    }
};
extern template class RecordOf<CompanyRecord>;
