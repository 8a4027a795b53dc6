#pragma once

// Makes the agenda, the notes and the document image windows known to the menu.
void RegisterOfficeToolWindows();
