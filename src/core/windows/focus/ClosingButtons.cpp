/*
 * Keeps the mark as a dynamic property on the control itself, so it goes when the control does.
 */
#include "core/windows/focus/ClosingButtons.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr char ClosesWithoutSavingProperty[] = "closesWithoutSaving";

} // namespace

void ClosesWithoutSaving(QWidget* control)
{
    control->setProperty(ClosesWithoutSavingProperty, true);
}

bool ClosesWithoutSavingButton(const QWidget* control)
{
    // An unmarked control gives an invalid QVariant, which toBool reads as false; null gives false
    // too.
    return control && control->property(ClosesWithoutSavingProperty).toBool();
}
