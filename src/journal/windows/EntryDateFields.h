#pragma once

#include <functional>

class MaskedEdit;

// The date fields of an entry window in the rule form of onLeave (LeaveField.h): the rule refuses
// a date that is not valid, and a confirm of the window runs it again; the conveniences fill what
// the field means and warn, only when the user leaves the field.

// The registration date, of the working year; a field not filled is today's. Left accepted, it
// shows that date, the journal book printed up to it is a warning, and `accepted` runs (none:
// nullptr).
void RegistrationDateInWorkingYear(MaskedEdit* field, std::function<void()> accepted = nullptr);

// The registration date of the generic entry and its revision: any valid date; a field not filled
// is today's. Left accepted, it shows that date, and a year other than the working year and the
// journal book printed up to it are warnings.
void RegistrationDateOfAnyYear(MaskedEdit* field);

// The document date; a field not filled is the registration date `registration` holds, which it
// shows once left. `inWorkingYear`: of the working year too.
void DocumentDate(MaskedEdit* field, const MaskedEdit* registration, bool inWorkingYear = false);

// The date of the invoice a credit note credits: left holding no date it is refused too, as any
// date not valid; a confirm leaves the empty field to its own check, which names what is missing.
void CreditedInvoiceDate(MaskedEdit* field);

// For a confirm: the dates as the fields mean them, shown (today in an empty registration date,
// the registration date in an empty document date). The registration date's warnings not told on
// leaving the field for the date it shows are told now, as the confirm acts on that date.
void FillRegistrationDate(MaskedEdit* field);
void FillDocumentDate(MaskedEdit* field, const MaskedEdit* registration);

// For a button that acts on the entry shown without storing its fields (a removal): the warnings
// of the registration date shown, when it is a date and they were not told for it on leaving.
void TellUntoldRegistrationDateWarnings(MaskedEdit* field);
