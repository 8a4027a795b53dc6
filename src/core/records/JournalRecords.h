#pragma once

#include "core/isam/Record.h"

#include <QString>
#include <cstdint>

// One line of the journal "mc", keyed by the "mc" counter in eight digits. An entry is the set of
// lines sharing EntryNumber, each repeating the entry's dates, document, kind and register.
struct JournalLineRecord : RecordOf<JournalLineRecord> {
    static constexpr const char* Spec = "x8$,$,$,$,$,#,#,x8$,$,x19$,x13$,x14$,$,$,%,$";
    static constexpr int KeyLength = 8;

    QString RegistrationDate;   // 1, index 1: "yyyymmdd"
    QString DocumentNumber;     // 2: six digits or empty
    QString DocumentDate;       // 3: "yyyymmdd" or empty
    QString VatProtocol;        // 4: five digits for purchase documents
    QString AccountCode;        // 5
    double Debit = 0;           // 6
    double Credit = 0;          // 7
    QString EntryNumber;        // 8, index 8: counter of the entry's first line, no leading zeros
    QString Description;        // 9
    QString OpenItemReference;  // 10, index 10: account, document date and number
    QString AccountCardKey;     // 11, index 11: account and registration date
    QString JournalBookKey;     // 12, index 12: registration date and document number or "0" and protocol
    QString EntryKind;          // 13: "mg", "fv", "fa", "cv", "ca", "if", "pf", "co", "ap", "cp", "ce", "nc"
    QString VatRegister;        // 14: "1" to "9" for VAT documents
    std::int16_t Origin = 0;    // 15: 0 ordinary, 1 document issuing, 2 deferred-VAT window
    QString Reserved16;         // 16

    template <class R = JournalLineRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::RegistrationDate, &R::DocumentNumber, &R::DocumentDate, &R::VatProtocol,
                          &R::AccountCode, &R::Debit, &R::Credit, &R::EntryNumber, &R::Description,
                          &R::OpenItemReference, &R::AccountCardKey, &R::JournalBookKey, &R::EntryKind,
                          &R::VatRegister, &R::Origin, &R::Reserved16};
    }
};
extern template class RecordOf<JournalLineRecord>;

// One typed row of a registered entry "tt", keyed by the "dati" counter behind a blank, kept to
// rebuild the entry for revision. Document entries and generic entries use members 2 to 5 apart.
struct EntryRowRecord : RecordOf<EntryRowRecord> {
    static constexpr const char* Spec = "x8$,$,$,$,$";
    static constexpr int KeyLength = 8;

    QString EntryNumber;           // 1, index 1: as member 8 of the entry's journal lines
    QString AccountName;           // 2: counter-account name; generic: account name
    QString TaxableOrDescription;  // 3: taxable amount as typed; generic: row description
    QString VatCodeOrDebit;        // 4: VAT code; generic: debit with a sign position
    QString VatOrCredit;           // 5: VAT amount as typed; generic: credit with a sign position

    template <class R = EntryRowRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::EntryNumber, &R::AccountName, &R::TaxableOrDescription, &R::VatCodeOrDebit,
                          &R::VatOrCredit};
    }
};
extern template class RecordOf<EntryRowRecord>;
