#pragma once

// Makes the shell's own windows known to the menu and the toolbar: the parameters window
// "Parges", the about window "ABOUT" and the information windows "INFO1" and "INFO2".
void RegisterShellWindows();
