#pragma once

#include <QString>

// The date fields of the generic entry windows, when they are left. `untouched` is the text of
// a field the user did not fill (the window's preset).

// The registration date: an untouched field takes today's date; the date must be valid (else
// false, the message shown); a journal book printed up to that date or later is a warning, and so
// is a year other than the working year (all four digits compared). The date may be posted.
bool CheckRegistrationDate(QString& text, const QString& untouched);

// The registration date of an entry from a scheme: an untouched field takes today's date; the
// date must be valid and in the working year (else false, the message shown); a journal book
// printed up to that date or later is a warning.
bool CheckRegistrationDateInWorkingYear(QString& text, const QString& untouched);

// The document date: an untouched field takes the registration date; false when it is not valid.
bool CheckDocumentDate(QString& text, const QString& untouched, const QString& registrationDate);

// A document date the user never filled is the registration date.
QString DocumentDateOrRegistration(const QString& documentDate, const QString& registrationDate);

// The registration date before the document date refuses the posting (beep and message); equal
// dates pass.
bool RegistrationNotBeforeDocument(const QString& registrationDate, const QString& documentDate);
