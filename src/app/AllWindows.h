#pragma once

// Registers every window of every subsystem, as the program does at its start; for the program and
// for the runs that open any of its windows by name or from the menu.
void RegisterAllWindows();
