#pragma once

// Makes the office tools' windows known to the menu.
void RegisterOfficeWindows();
