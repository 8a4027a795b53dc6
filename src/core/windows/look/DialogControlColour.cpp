/*
 * Turns the dialog background option into a fixed colour and paints widgets with it; the option is
 * read at each call, so a changed setting needs a new call.
 */
#include "core/windows/look/DialogControlColour.h"

#include "core/records/ParameterRecord.h"
#include "core/windows/look/DialogLook.h"

std::optional<QColor> DialogControlColour()
{
    // Compared exactly as a double: 1.5 gives no colour, just as 0 does.
    const double option = ParameterArchive.Read.DialogBackgroundOption;
    if (option == 1)
        return QColor(215, 240, 247);
    if (option == 2)
        return QColor(195, 229, 247);
    if (option == 3)
        return QColor(224, 224, 224);
    return std::nullopt;
}

void ApplyDialogControlColour(std::initializer_list<QWidget*> controls)
{
    const std::optional<QColor> colour = DialogControlColour();
    if (!colour)
        return;
    for (QWidget* control : controls)
        ApplyBackgroundColour(control, *colour);
}
