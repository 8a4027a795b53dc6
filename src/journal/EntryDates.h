#pragma once

#include <QString>

// The date fields of the entry windows and their revisions, when they are left. A field left
// holding no date (empty, the bare mask or the year's template) was not filled by the user.

// The registration date: a field not filled takes today's date; the date must be valid (else
// false, the message shown); a journal book printed up to that date or later is a warning, and so
// is a year other than the working year (all four digits compared). The date may be posted.
bool CheckRegistrationDate(QString& text);

// The registration date of the other entry windows: a field not filled takes today's date; the
// date must be valid and in the working year (else false, the message shown); a journal book
// printed up to that date or later is a warning.
bool CheckRegistrationDateInWorkingYear(QString& text);

// The document date: a field not filled takes the registration date; false when it is not valid
// (or, `inWorkingYear`, not of the working year).
bool CheckDocumentDate(QString& text, const QString& registrationDate, bool inWorkingYear = false);

// A document date the user never filled (empty, the bare mask or the year's template) is the
// registration date.
QString DocumentDateOrRegistration(const QString& documentDate, const QString& registrationDate);

// The registration date before the document date refuses the posting (beep and message); equal
// dates pass.
bool RegistrationNotBeforeDocument(const QString& registrationDate, const QString& documentDate);

// Which date of an entry its posting refuses.
enum class EntryDateFault { None, Registration, Document, Order };

// How a window's posting checks its dates again.
struct EntryDateRules {
    bool registrationInWorkingYear = true;  // else any valid date (the other year only warned of)
    bool documentInWorkingYear = false;      // takings: the document date too
    bool registrationNotBeforeDocument = true;
};

// The dates of an entry checked again when it is posted, as their fields check them when left,
// whatever way the focus went on: the registration date valid (and of the working year when the
// rules say so), the document date likewise when it is not empty (a revision may keep an empty
// one), then their order. The first that fails beeps and shows its message: "La data inserita
// non è valida" for a date, the order's for the order. Nothing is changed in the texts given.
EntryDateFault CheckEntryDates(const QString& registrationDate, const QString& documentDate, const EntryDateRules& rules);
