#pragma once

#include <QString>

// The declarant fields of the yearly list window as typed, untrimmed: the file and the saved work
// trim where they need to.
struct DeclarantData {
    QString TaxCode{};
    QString VatNumber{};
    QString Surname{};
    QString FirstName{};
    QString BirthDate{};     // "__/__/____" while nothing is typed
    QString BirthTown{};
    QString BirthProvince{};
    QString Sex{};           // "M" or "F"
    QString CompanyName{};
    QString SeatTown{};
    QString SeatProvince{};
    QString ObligedTaxCode{};
    QString IntermediaryTaxCode{};
    QString CafNumber{};
    int CommitmentType = -1; // 0 prepared by the declarant, 1 by the sender, -1 none chosen
    QString CommitmentDate{};
    QString ReferenceYear{};
    bool IsNaturalPerson = false;
};
