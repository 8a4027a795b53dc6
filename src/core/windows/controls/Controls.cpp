#include "core/windows/controls/Controls.h"

#include "core/windows/focus/ButtonFocus.h"
#include "core/windows/focus/ClosingButtons.h"

#include <QAbstractButton>
#include <QPushButton>

void PrepareControl(QWidget* control)
{
    auto* button = qobject_cast<QPushButton*>(control);
    if (auto* choice = qobject_cast<QAbstractButton*>(control); choice && !button)
        KeepUpAfterABox(choice);
    if (!button)
        return;
    button->setAutoDefault(true);
    // "&Annulla" is the program's button that closes a window without saving: it is reached
    // without the check of the field left.
    if (button->text() == QLatin1String("&Annulla"))
        ClosesWithoutSaving(button);
    ActOnlyFromFocus(button);
}
