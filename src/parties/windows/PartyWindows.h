#pragma once

// Makes the customer and supplier windows known to the menu.
void RegisterPartyWindows();
