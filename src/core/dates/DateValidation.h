#pragma once

#include "core/messages/Refusal.h"

#include <QString>

#include <optional>

// Checks of a typed date "dd/mm/yyyy" when the user leaves a date field or confirms. The empty
// masks "__/__/__" and "__/__/____", and a text that does not start with a non-zero number, are
// cleared in the caller's variable (and then refused like any empty date). Day, month and year
// must be digits; the separators are not examined. A refused date beeps and shows
// "La data inserita non è valida" (style 48, title "Errore"); the answer is false.

// Years 1900 to 2099: document, due and range dates.
bool ValidateDate(QString& text);
// The year must be the working year CurrentYear: registration dates.
bool ValidateDateInWorkingYear(QString& text);
// Years 1850 to 2100: birth dates and balance-sheet dates.
bool ValidateDateFrom1850(QString& text);

// The same checks as validity rules: the refusal of `text` as it stands (an empty template is no
// date), shown by the caller.
std::optional<Refusal> DateRefusal(const QString& text);
std::optional<Refusal> DateInWorkingYearRefusal(const QString& text);
std::optional<Refusal> DateFrom1850Refusal(const QString& text);
