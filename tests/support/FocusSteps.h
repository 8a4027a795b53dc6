#pragma once

#include <QPoint>
#include <QWidget>

// Leaves `field` as a user does: its window active, the focus in the field, then Tab to the next
// control of the same window, so that leave-field handlers run as they do on screen.
void LeaveByTab(QWidget* field);

// Clicks into a date field on its day, as a user does who types a date there: the caret goes to the
// first place whatever the field holds, so that day and month typed replace its own.
void ClickOnTheDay(QWidget* field);

// Another window, active with the focus in a field of its own for as long as it lives: the user
// working elsewhere.
class AnotherWindowActive {
public:
    AnotherWindowActive();

private:
    QWidget m_window;
};

// Clicks `control` (at `at`, its centre when none) from another window, as a user does who works
// in another window and clicks straight into this one: the click reaches the control while its
// window is not active, and the window becomes active afterwards, the order in which the window
// system delivers them when no window manager activates the window first.
void ClickFromAnotherWindow(QWidget* control, QPoint at = {});
