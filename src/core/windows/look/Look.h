#pragma once

// How the windows look as designed:
// - Twips: window geometry in twips, 1440 to the logical inch.
// - DialogLook: the backgrounds of the windows; DialogControlColour: the colour of their frames,
//   tab controls and option buttons on those backgrounds.
// - ProgramIcon: the program's own icon, drawn here.
// Any window may use them; they use no other room.

#include "core/windows/look/DialogControlColour.h"
#include "core/windows/look/DialogLook.h"
#include "core/windows/look/ProgramIcon.h"
#include "core/windows/look/Twips.h"
