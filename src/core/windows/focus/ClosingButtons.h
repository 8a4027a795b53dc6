#pragma once

class QWidget;

// Marks `control` (a button) as one that closes its window without saving anything. The focus
// going to it from a field leaves that field's leave check (onLeave) for later: the check runs
// when the focus goes on from the button to another control of the window, and never when the
// window closes meanwhile, so such a button closes the window whatever its fields hold.
void ClosesWithoutSaving(QWidget* control);

// Whether `control` was marked so.
bool ClosesWithoutSavingButton(const QWidget* control);
