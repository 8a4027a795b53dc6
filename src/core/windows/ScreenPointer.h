#pragma once

// The pointer helpers live in core, where procedures without windows use them too.
#include "core/ScreenPointer.h"
