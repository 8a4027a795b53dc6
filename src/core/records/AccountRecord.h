#pragma once

#include "core/isam/Record.h"

#include <QString>
#include <array>
#include <cstdint>

// One item of the chart of accounts "pc", keyed by its five-digit code: a mastro ("m"), a conto
// ("cc"), a sottoconto ("s"), a customer ("c"), a supplier ("f") or an agent ("ag"). Customers,
// suppliers and sottoconti name their mastro and conto, and every posting reaches those too.
struct AccountRecord : RecordOf<AccountRecord> {
    static constexpr const char* Spec =
        "x30$,$,$,X16$,$,$,x2$,$,#,#,#,#,$,$,X10$,X5$,$,X15$,$,x2$,$,$,$,$,$,$,$,$,#,%,%,%,%,%,%,%,$,#,$,$,#,%,$,"
        "#,#,%,$,#,%,$,$,%,$,$,$,#,#,x31$,x32$,A31$,A31$,A31$";
    static constexpr int KeyLength = 5;

    QString Name;                  // 1, index 1: names act as a second key
    QString Address;               // 2
    QString Town;                  // 3
    QString VatNumber;             // 4, index 4
    QString Notes;                 // 5, rich text
    QString MastroCode;            // 6: the parent mastro (a mastro holds its own code)
    QString Level;                 // 7, index 7: "m", "cc", "s", "c", "f", "ag"
    QString Nature;                // 8: "p" balance sheet, "e" income statement
    double OpeningBalance = 0;     // 9
    double ProgressiveDebit = 0;   // 10
    double ProgressiveCredit = 0;  // 11
    double ClosingBalance = 0;     // 12: opening balance + progressive debit - progressive credit
    QString NameLine2;             // 13
    QString Reserved14;            // 14
    QString Reserved15;            // 15, index 15
    QString Reserved16;            // 16, index 16
    QString ContoCode;             // 17: the parent conto (a conto holds its own code; empty in a mastro)
    QString SortKey;               // 18, index 18: mastro, conto and own code, "00000" for a missing level
    QString PostalCode;            // 19
    QString Province;              // 20, index 20
    QString Reserved21;            // 21
    QString TaxCode;               // 22
    QString PaymentTerms;          // 23: the description of a payment term, empty for none
    QString Reserved24, Reserved25, Reserved26, Reserved27, Reserved28;  // 24-28
    double Reserved29 = 0;                                               // 29
    std::int16_t Reserved30 = 0, Reserved31 = 0, Reserved32 = 0, Reserved33 = 0;
    std::int16_t Reserved34 = 0, Reserved35 = 0, Reserved36 = 0;         // 30-36
    QString Reserved37;            // 37
    double Reserved38 = 0;         // 38
    QString Telephone;             // 39
    QString Fax;                   // 40
    double Reserved41 = 0;         // 41
    std::int16_t Reserved42 = 0;   // 42
    QString Reserved43;            // 43
    double Reserved44 = 0;         // 44
    double Reserved45 = 0;         // 45
    std::int16_t Reserved46 = 0;   // 46
    QString Reserved47;            // 47
    double Reserved48 = 0;         // 48
    std::int16_t Reserved49 = 0;   // 49
    QString MobilePhone;           // 50
    QString Email;                 // 51
    std::int16_t Reserved52 = 0;   // 52
    QString BirthDate;             // 53 (suppliers)
    QString BirthTown;             // 54
    QString BirthProvince;         // 55
    double SchemeWorkAmount = 0;   // 56: work amount of the custom balance schemes
    double Reserved57 = 0;         // 57
    QString TypeTaggedName;        // 58, index 58: "x", "s", "c", "f" or "ag" followed by the name
    QString GroupTaggedName;       // 59, index 59: "ss" or "cf" followed by the name
    std::array<QString, 31> Reserved60;  // 60-62: elements 1 to 30 in use
    std::array<QString, 31> Reserved61;
    std::array<QString, 31> Reserved62;

    template <class R = AccountRecord>
    static constexpr auto members()
    {
        return std::tuple{
            &R::Name, &R::Address, &R::Town, &R::VatNumber, &R::Notes, &R::MastroCode, &R::Level, &R::Nature,
            &R::OpeningBalance, &R::ProgressiveDebit, &R::ProgressiveCredit, &R::ClosingBalance, &R::NameLine2,
            &R::Reserved14, &R::Reserved15, &R::Reserved16, &R::ContoCode, &R::SortKey, &R::PostalCode,
            &R::Province, &R::Reserved21, &R::TaxCode, &R::PaymentTerms, &R::Reserved24, &R::Reserved25,
            &R::Reserved26, &R::Reserved27, &R::Reserved28, &R::Reserved29, &R::Reserved30, &R::Reserved31,
            &R::Reserved32, &R::Reserved33, &R::Reserved34, &R::Reserved35, &R::Reserved36, &R::Reserved37,
            &R::Reserved38, &R::Telephone, &R::Fax, &R::Reserved41, &R::Reserved42, &R::Reserved43,
            &R::Reserved44, &R::Reserved45, &R::Reserved46, &R::Reserved47, &R::Reserved48, &R::Reserved49,
            &R::MobilePhone, &R::Email, &R::Reserved52, &R::BirthDate, &R::BirthTown, &R::BirthProvince,
            &R::SchemeWorkAmount, &R::Reserved57, &R::TypeTaggedName, &R::GroupTaggedName, &R::Reserved60,
            &R::Reserved61, &R::Reserved62};
    }
};
extern template class RecordOf<AccountRecord>;

// One account of the most-used list "ff", keyed by the account code.
struct FrequentAccountRecord : RecordOf<FrequentAccountRecord> {
    static constexpr const char* Spec = "$,$,#";
    static constexpr int KeyLength = 5;

    QString Reserved1, Reserved2;
    double useCount = 0;  // how many times the account was chosen in the most-used accounts

    template <class R = FrequentAccountRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::Reserved1, &R::Reserved2, &R::useCount};
    }
};
extern template class RecordOf<FrequentAccountRecord>;
