#pragma once

// Puts the normal arrow back over the whole program, however many wait pointers callers left on.
void ShowArrowPointer();
