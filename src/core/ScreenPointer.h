#pragma once

// The mouse pointer over the whole program.

// The hourglass while the program is busy; ShowArrowPointer puts the arrow back.
void ShowHourglassPointer();

// Puts the normal arrow back over the whole program, however many wait pointers callers left on.
void ShowArrowPointer();
