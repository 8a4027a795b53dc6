/*
 * Checks an entry's dates at two moments: field by field, where a blank field is filled in place,
 * and together before posting, where the caller's texts stay as they are. The document date takes
 * its default from the registration date, so that one has to be settled first. A refused date
 * gives false or a fault, while the printed-book and other-year checks leave the result alone.
 */
#include "journal/EntryDates.h"

#include "core/RunValues.h"
#include "core/dates/DateFieldText.h"
#include "core/dates/DateForms.h"
#include "core/dates/DateValidation.h"
#include "core/entry/PrintedPeriodWarnings.h"
#include "core/messages/ShowMessage.h"

namespace {

// A field not filled takes today's date; a date `valid` accepts is checked against the journal book.
bool RegistrationDateChecked(QString& text, bool (*valid)(QString&))
{
    if (DateFieldHoldsNoDate(text))
        text = TodayText;
    // `valid` gets the text by reference, so what follows works on the text as it leaves it.
    if (!valid(text))
        return false;
    CheckJournalPrinted(text);
    return true;
}

} // namespace

bool CheckRegistrationDate(QString& text)
{
    if (!RegistrationDateChecked(text, ValidateDate))
        return false;
    // With CurrentYear "2024", a date ending in "2023" shows the message and is still accepted.
    if (text.right(4) != CurrentYear)
        ShowMessage(QStringLiteral("L'anno inserito non corrisponde all'anno di lavoro"), 64, QString());
    return true;
}

bool CheckRegistrationDateInWorkingYear(QString& text)
{
    return RegistrationDateChecked(text, ValidateDateInWorkingYear);
}

bool CheckDocumentDate(QString& text, const QString& registrationDate, bool inWorkingYear)
{
    if (DateFieldHoldsNoDate(text))
        text = registrationDate;
    return inWorkingYear ? ValidateDateInWorkingYear(text) : ValidateDate(text);
}

QString DocumentDateOrRegistration(const QString& documentDate, const QString& registrationDate)
{
    return DateFieldHoldsNoDate(documentDate) ? registrationDate : documentDate;
}

bool RegistrationNotBeforeDocument(const QString& registrationDate, const QString& documentDate)
{
    // Compared year first: as field text, 31/12/2023 would sort after 02/01/2024.
    if (DateToYmd(registrationDate) >= DateToYmd(documentDate))
        return true;
    Beep();
    ShowMessage(QStringLiteral("La data di registrazione è precedente alla data del documento"), 48, QString());
    return false;
}

EntryDateFault CheckEntryDates(const QString& registrationDate, const QString& documentDate, const EntryDateRules& rules)
{
    // `date` is a copy because the validators take a modifiable reference.
    const auto valid = [](QString date, bool inWorkingYear) {
        return inWorkingYear ? ValidateDateInWorkingYear(date) : ValidateDate(date);
    };
    if (!valid(registrationDate, rules.registrationInWorkingYear))
        return EntryDateFault::Registration;
    if (!documentDate.isEmpty() && !valid(documentDate, rules.documentInWorkingYear))
        return EntryDateFault::Document;
    // Comes last so that both dates have passed their own check, except an empty document date,
    // which arrives here unchecked.
    if (rules.registrationNotBeforeDocument && !RegistrationNotBeforeDocument(registrationDate, documentDate))
        return EntryDateFault::Order;
    return EntryDateFault::None;
}
