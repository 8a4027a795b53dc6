#pragma once

#include <QColor>
#include <initializer_list>
#include <optional>

class QWidget;

// The colour of the frames, tab controls and option buttons of a window that takes the dialog
// background, by DialogBackgroundOption: 1 (215, 240, 247), 2 (195, 229, 247), 3 (224, 224, 224);
// none for another value, which keeps the colours of the design.
std::optional<QColor> DialogControlColour();

// Gives `controls` that colour, when the settings name one.
void ApplyDialogControlColour(std::initializer_list<QWidget*> controls);
