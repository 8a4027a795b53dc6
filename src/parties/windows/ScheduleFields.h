#pragma once

#include "core/messages/Refusal.h"
#include "parties/ScheduleItems.h"

#include <optional>

class MaskedEdit;
class QRadioButton;
class QWidget;

// "Dalla scadenza:" ("Label1") and its date field "text1" at the top left of the schedule windows,
// which open with the focus there: the field shows the year's template, and entered again without a
// date it starts from it once more.
MaskedEdit* MakeFromDateField(QWidget* window);

// Checks the date of a field left or confirmed (putting back what the check made of it); a wrong
// one keeps the focus in the field.
bool CheckDateField(MaskedEdit* field);

// The date rules, for onLeave's rule form: the refusal of the date the field holds (a from-date at
// its template or, with `bareMask`, at the empty mask means today and passes), or none. An empty due date is refused on leaving, and left to a confirm that names it.
std::optional<Refusal> FromDateRefusal(const MaskedEdit* field, bool bareMask);
std::optional<Refusal> DueDateRefusal(const MaskedEdit* field);
// A from-date at its template (or the empty mask) shown as today's date.
void ProposeToday(MaskedEdit* field, bool bareMask);

// The three options of the schedules, "Option1" (chosen) to "Option3", one above the other from
// `top` at `left`.
struct ScheduleOptions {
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;

    ScheduleKind chosen() const;
};
ScheduleOptions MakeScheduleOptions(QWidget* window, double left, double top);
