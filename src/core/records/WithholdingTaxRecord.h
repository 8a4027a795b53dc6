#pragma once

#include "core/isam/Record.h"

#include <QString>

// One payment of a fee subject to withholding tax, "ra", keyed by the "mra" counter in eight digits.
struct WithholdingTaxRecord : RecordOf<WithholdingTaxRecord> {
    static constexpr const char* Spec = "x8$,x5$,x13$,#,#,#,#,#,$,#,$,$,$,#,#,#,#";
    static constexpr int KeyLength = 8;

    QString PaymentDate;         // 1, index 1: "yyyymmdd"
    QString SupplierCode;        // 2, index 2
    QString SupplierAndDate;     // 3, index 3
    double SubjectAmount = 0;    // 4: "Imp. soggetto a r.a."
    double NotSubjectAmount = 0; // 5: "Non soggetto a r.a."
    double RatePercent = 0;      // 6
    double WithholdingTax = 0;   // 7: "Ritenuta di acconto"
    double AmountPaid = 0;       // 8: "Importo corrisposto"
    QString Reason;              // 9: "Causale"
    double Reserved10 = 0;
    QString Reserved11, Reserved12, Reserved13;
    double Reserved14 = 0, Reserved15 = 0, Reserved16 = 0, Reserved17 = 0;

    template <class R = WithholdingTaxRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::PaymentDate, &R::SupplierCode, &R::SupplierAndDate, &R::SubjectAmount,
                          &R::NotSubjectAmount, &R::RatePercent, &R::WithholdingTax, &R::AmountPaid, &R::Reason,
                          &R::Reserved10, &R::Reserved11, &R::Reserved12, &R::Reserved13, &R::Reserved14,
                          &R::Reserved15, &R::Reserved16, &R::Reserved17};
    }
};
extern template class RecordOf<WithholdingTaxRecord>;
