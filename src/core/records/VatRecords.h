#pragma once

#include "core/isam/Record.h"

#include <QString>

// Records of the VAT registers, the deferred-VAT invoices and the VAT balances.

// One line per VAT code of a sales document, "iv", keyed by the "iv" counter behind a blank.
struct SalesVatRecord : RecordOf<SalesVatRecord> {
    static constexpr const char* Spec = "$,x5$,$,x5$,#,$,$,#,$,x6$,$";
    static constexpr int KeyLength = 8;

    QString Month;              // 1: "mm" of the registration date
    QString DocumentNumber;     // 2, index 2: the last five of the six-digit number
    QString DocumentDate;       // 3: "dd/mm/yyyy" as typed
    QString CustomerCode;       // 4, index 4
    double TaxableAmount = 0;   // 5
    QString VatCode;            // 6
    QString VatRate;            // 7: with a sign position (" 20")
    double VatAmount = 0;       // 8
    QString VatRegister;        // 9: "1" to "9"
    QString RegisterAndNumber;  // 10, index 10: members 9 and 2, refuses a number twice in a register
    QString RegistrationDate;   // 11: "dd/mm/yyyy" as typed

    template <class R = SalesVatRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::Month, &R::DocumentNumber, &R::DocumentDate, &R::CustomerCode, &R::TaxableAmount,
                          &R::VatCode, &R::VatRate, &R::VatAmount, &R::VatRegister, &R::RegisterAndNumber,
                          &R::RegistrationDate};
    }
};
extern template class RecordOf<SalesVatRecord>;

// One line per VAT code of a purchase document, "ia", keyed by the "ia" counter behind a blank.
struct PurchaseVatRecord : RecordOf<PurchaseVatRecord> {
    static constexpr const char* Spec = "$,x5$,$,$,x5$,#,$,$,#,$,x6$,$,$";
    static constexpr int KeyLength = 8;

    QString Month;                // 1
    QString Protocol;             // 2, index 2: five digits from "prot1" to "prot9"
    QString DocumentNumber;       // 3: as typed
    QString DocumentDate;         // 4: "dd/mm/yyyy" as typed
    QString SupplierCode;         // 5, index 5
    double TaxableAmount = 0;     // 6
    QString VatCode;              // 7
    QString VatRate;              // 8: with a sign position
    double VatAmount = 0;         // 9
    QString VatRegister;          // 10
    QString RegisterAndProtocol;  // 11, index 11: members 10 and 2
    QString RegistrationDate;     // 12: "dd/mm/yyyy" as typed
    QString CreditNoteText;       // 13: empty for invoices; nothing reads it

    template <class R = PurchaseVatRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::Month, &R::Protocol, &R::DocumentNumber, &R::DocumentDate, &R::SupplierCode,
                          &R::TaxableAmount, &R::VatCode, &R::VatRate, &R::VatAmount, &R::VatRegister,
                          &R::RegisterAndProtocol, &R::RegistrationDate, &R::CreditNoteText};
    }
};
extern template class RecordOf<PurchaseVatRecord>;

// One line per VAT code of a day's takings, "ic", keyed by the "ic" counter behind a blank.
struct ReceiptsVatRecord : RecordOf<ReceiptsVatRecord> {
    static constexpr const char* Spec = "$,x5$,x8$,#,$,$,#,$,$,x6$,$,#";
    static constexpr int KeyLength = 8;

    QString Month;              // 1
    QString TakingsNumber;      // 2, index 2: five digits from "co1" to "co9"
    QString Date;               // 3, index 3: "yyyymmdd"
    double AmountWithVat = 0;   // 4
    QString VatCode;            // 5
    QString VatRate;            // 6: with a sign position
    double VatAmount = 0;       // 7
    QString Reserved8;          // 8
    QString VatRegister;        // 9
    QString RegisterAndNumber;  // 10, index 10
    QString Reserved11;         // 11
    double Reserved12 = 0;      // 12

    template <class R = ReceiptsVatRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::Month, &R::TakingsNumber, &R::Date, &R::AmountWithVat, &R::VatCode, &R::VatRate,
                          &R::VatAmount, &R::Reserved8, &R::VatRegister, &R::RegisterAndNumber, &R::Reserved11,
                          &R::Reserved12};
    }
};
extern template class RecordOf<ReceiptsVatRecord>;

// One sales invoice whose VAT becomes chargeable at collection, "is", keyed by the "is" counter
// in eight digits.
struct DeferredVatRecord : RecordOf<DeferredVatRecord> {
    static constexpr const char* Spec = "X20$,$,X8$,$,$,$,#,#,#,$,#,$,$,#,#";
    static constexpr int KeyLength = 8;

    QString InvoiceKey;        // 1, index 1: register, five-digit number and "yyyymmdd" joined
    QString DocumentNumber;    // 2: five digits
    QString DocumentDate;      // 3, index 3: "yyyymmdd"
    QString VatRegister;       // 4
    QString CustomerCode;      // 5
    QString CollectionDate;    // 6: "yyyymmdd" of the collection; empty while deferred
    double TaxableTotal = 0;   // 7
    double VatTotal = 0;       // 8
    double InvoiceTotal = 0;   // 9
    QString Text10;            // 10: empty at creation
    double Number11 = 0;       // 11: 0 at creation
    QString Reserved12, Reserved13;
    double Reserved14 = 0;
    double Reserved15 = 0;

    template <class R = DeferredVatRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::InvoiceKey, &R::DocumentNumber, &R::DocumentDate, &R::VatRegister, &R::CustomerCode,
                          &R::CollectionDate, &R::TaxableTotal, &R::VatTotal, &R::InvoiceTotal, &R::Text10,
                          &R::Number11, &R::Reserved12, &R::Reserved13, &R::Reserved14, &R::Reserved15};
    }
};
extern template class RecordOf<DeferredVatRecord>;

// The VAT settlement balances of a company and year "si", one record keyed "1": periods 1 to 12
// (months, or quarters 1 to 4), positive for a credit, and the credit carried from the year before.
struct VatBalanceRecord : RecordOf<VatBalanceRecord> {
    static constexpr const char* Spec = "#############";
    static constexpr int KeyLength = 1;

    double Period1 = 0, Period2 = 0, Period3 = 0, Period4 = 0, Period5 = 0, Period6 = 0;
    double Period7 = 0, Period8 = 0, Period9 = 0, Period10 = 0, Period11 = 0, Period12 = 0;
    double PreviousYearCredit = 0;

    // Period 1 to 12.
    double& period(int number) { return field(number).doubles()[0]; }

    template <class R = VatBalanceRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::Period1, &R::Period2, &R::Period3, &R::Period4, &R::Period5, &R::Period6,
                          &R::Period7, &R::Period8, &R::Period9, &R::Period10, &R::Period11, &R::Period12,
                          &R::PreviousYearCredit};
    }
};
extern template class RecordOf<VatBalanceRecord>;
