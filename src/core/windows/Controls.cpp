/*
 * Makes push buttons auto-default, so that Enter presses the focused one in a dialog.
 */
#include "core/windows/Controls.h"

#include <QPushButton>

void PrepareControl(QWidget* control)
{
    if (auto* button = qobject_cast<QPushButton*>(control))
        button->setAutoDefault(true);
}
