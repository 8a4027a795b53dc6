#pragma once

#include "accounts/windows/AccountField.h"
#include "core/windows/look/Twips.h"
#include "parties/PartyKind.h"

// The account field of the customer and supplier windows that name one of them (cards, change):
// F5 opens the customers' (suppliers') search, F9 the most-used accounts, and typing completes
// customers' (suppliers') names only. `show` runs when the field is left, on Enter where the window
// asks for it, and as soon as a picker has answered; Esc closes the window.
AccountField* MakePartyAccountField(QWidget* window, const char* name, const TwipsRect& place, PartyKind kind,
                                    const std::function<void()>& show, bool showOnEnter);
