#pragma once

#include <span>

// The toolbar of the main window: buttons by their index, with the tip text and what they do.
namespace toolbar_table {

enum class Action {
    Exit,          // the exit sequence
    Cascade,       // arranges the child windows in cascade
    Calculator,    // starts the desktop's calculator
    ShowWindow,    // shows `target` as a child window
    Notes,         // the notes window the notes layout setting names
    Backup,        // guarded: the backup window, modally
};

struct Button {
    int index;
    const char* tip;
    Action action;
    const char* target = "";
};

std::span<const Button> Buttons();

} // namespace toolbar_table
