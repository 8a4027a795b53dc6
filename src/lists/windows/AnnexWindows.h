#pragma once

// Registers the windows of the printed annexes of the yearly customer and supplier lists.
void RegisterAnnexWindows();
