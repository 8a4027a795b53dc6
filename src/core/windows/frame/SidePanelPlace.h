#pragma once

class QWidget;

// A child window of the main window holding a wide list: beside the side panel it needs all the
// width there is, so it moves to the left edge of the main window's area. Nothing moves while no
// side panel shows, nor a window outside that area.
void MoveToAreaLeftEdgeBesideSidePanel(QWidget* window);
