#pragma once

// Registers the windows of the year-end procedures with the window registry.
void RegisterYearEndWindows();
