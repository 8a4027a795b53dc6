#pragma once

// The program's message box, MESSAGG, behind ShowMessage (core/messages):
// - MESSAGG: the box itself, which reads the request and leaves the answer.
// - MessageBoxLayout: how the box looks for a style and a text (plain values, no widgets);
//   MessageIcons: its icons, drawn here.
// - WidgetMessagePresenter: shows every message in the box; the program installs it once.
// Windows do not use this room: they call ShowMessage and ShowRefusal, and tests put a scripted
// presenter in its place.

#include "core/windows/messages/MESSAGG.h"
#include "core/windows/messages/MessageBoxLayout.h"
#include "core/windows/messages/MessageIcons.h"
#include "core/windows/messages/WidgetMessagePresenter.h"
