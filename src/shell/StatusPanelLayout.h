#pragma once

#include <array>

// Where the resize puts the separators and labels of the status panel: the year stands in a
// cell just right of the window's centre, the company name follows it.
struct StatusPanelPlace {
    const char* control;
    double left;  // twips from the panel's left edge
};

std::array<StatusPanelPlace, 9> StatusPanelPlaces(double windowWidthTwips);
