#pragma once

#include "core/isam/Record.h"

#include <QString>

// The three schedules of due dates, each keyed by its counter in eight digits. An open due date
// has an empty SettlementDate; settling it fills that member and nothing else.

// Customer due dates paid by direct remittance, "sd" (counter "scaclird").
struct CustomerRemittanceDueRecord : RecordOf<CustomerRemittanceDueRecord> {
    static constexpr const char* Spec = "$,$,x5$,#,x8$,$,x13$,$,$,$,$,#,#";
    static constexpr int KeyLength = 8;

    QString DocumentReference;  // 1: register digit and five-digit document number
    QString DocumentDate;       // 2: "yyyymmdd"
    QString AccountCode;        // 3, index 3
    double Amount = 0;          // 4
    QString DueDate;            // 5, index 5: "yyyymmdd"
    QString SettlementDate;     // 6: empty while open
    QString AccountAndDueDate;  // 7, index 7
    QString Reserved8;          // 8: carried along by the transfer of open items
    QString Reserved9, Reserved10, Reserved11;
    double Reserved12 = 0;
    double Reserved13 = 0;

    template <class R = CustomerRemittanceDueRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::DocumentReference, &R::DocumentDate, &R::AccountCode, &R::Amount, &R::DueDate,
                          &R::SettlementDate, &R::AccountAndDueDate, &R::Reserved8, &R::Reserved9, &R::Reserved10,
                          &R::Reserved11, &R::Reserved12, &R::Reserved13};
    }
};
extern template class RecordOf<CustomerRemittanceDueRecord>;

// Customer due dates paid by bank receipt, "st" (counter "scaclitr").
struct CustomerBankReceiptDueRecord : RecordOf<CustomerBankReceiptDueRecord> {
    static constexpr const char* Spec = "$,$,x5$,#,x8$,$,$,$";
    static constexpr int KeyLength = 8;

    QString DocumentReference;  // 1
    QString DocumentDate;       // 2
    QString AccountCode;        // 3, index 3
    double Amount = 0;          // 4
    QString DueDate;            // 5, index 5
    QString SettlementDate;     // 6
    QString Reserved7;          // 7: carried along by the change of due dates
    QString Reserved8;          // 8

    template <class R = CustomerBankReceiptDueRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::DocumentReference, &R::DocumentDate, &R::AccountCode, &R::Amount, &R::DueDate,
                          &R::SettlementDate, &R::Reserved7, &R::Reserved8};
    }
};
extern template class RecordOf<CustomerBankReceiptDueRecord>;

// Supplier due dates, "sf" (counter "scafornrd").
struct SupplierDueRecord : RecordOf<SupplierDueRecord> {
    static constexpr const char* Spec = "$,$,x5$,#,x8$,$,x13$,$,$";
    static constexpr int KeyLength = 8;

    QString DocumentReference;  // 1
    QString DocumentDate;       // 2
    QString AccountCode;        // 3, index 3: the supplier
    double Amount = 0;          // 4
    QString DueDate;            // 5, index 5
    QString SettlementDate;     // 6
    QString AccountAndDueDate;  // 7, index 7
    QString PaymentKind;        // 8: "rd" or "rb"
    QString Reserved9;          // 9: carried along by the transfer of open items

    template <class R = SupplierDueRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::DocumentReference, &R::DocumentDate, &R::AccountCode, &R::Amount, &R::DueDate,
                          &R::SettlementDate, &R::AccountAndDueDate, &R::PaymentKind, &R::Reserved9};
    }
};
extern template class RecordOf<SupplierDueRecord>;
