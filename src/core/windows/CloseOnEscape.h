#pragma once

class QWidget;

// Makes Esc close `window`, from whichever of its controls has the focus.
void CloseOnEscape(QWidget* window);
