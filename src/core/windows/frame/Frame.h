#pragma once

// A window's frame and where it stands:
// - ProgramWindow: the base of the program's windows (design, look, size, place, the leave-field
//   idiom).
// - CentreOnScreen, SidePanelPlace: where a window stands; FrameButtons: the buttons of its frame;
//   CaptionWidth: the width at which its caption shows whole.
// - WindowHooks: how windows of the shared library open windows of later subsystems by name.
// Every window stands on ProgramWindow; the rest is for the windows that need it.

#include "core/windows/frame/CaptionWidth.h"
#include "core/windows/frame/CentreOnScreen.h"
#include "core/windows/frame/FrameButtons.h"
#include "core/windows/frame/ProgramWindow.h"
#include "core/windows/frame/SidePanelPlace.h"
#include "core/windows/frame/WindowHooks.h"
