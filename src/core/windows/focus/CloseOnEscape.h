#pragma once

class QWidget;

// Makes Esc close `window`, from whichever of its controls has the focus, unless a modal window
// (a box the window shows) stands in front of it.
void CloseOnEscape(QWidget* window);
