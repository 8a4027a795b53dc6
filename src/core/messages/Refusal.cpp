/*
 * Turns a refusal into a Beep and a ShowMessage, each optional.
 */
#include "core/messages/Refusal.h"

void ShowRefusal(const Refusal& refusal)
{
    if (refusal.beeps)
        Beep();
    if (!refusal.text.isEmpty())
        ShowMessage(refusal.text, refusal.style, refusal.title);
}
