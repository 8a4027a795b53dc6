#pragma once

class QWidget;

// Leaves `field` as a user does: its window active, the focus in the field, then Tab to the next
// control of the same window, so that leave-field handlers run as they do on screen.
void LeaveByTab(QWidget* field);
