#pragma once

class QWidget;

// Leaves `field` as a user does: its window active, the focus in the field, then Tab to the next
// control of the same window, so that leave-field handlers run as they do on screen.
void LeaveByTab(QWidget* field);

// Clicks into a date field on its day, as a user does who types a date there: the caret goes to the
// first place whatever the field holds, so that day and month typed replace its own.
void ClickOnTheDay(QWidget* field);
