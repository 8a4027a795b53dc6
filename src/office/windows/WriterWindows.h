#pragma once

// Makes the word processor's windows known to the menu and its context menu's commands to the
// dispatcher.
void RegisterWriterWindows();
