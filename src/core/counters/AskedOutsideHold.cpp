/*
 * Repeats the check until it finds nothing to show under the hold, letting go before any box and
 * taking the hold again afterwards; work without a hold ends after one round.
 */
#include "core/counters/AskedOutsideHold.h"

namespace {

int show(const WorkBox& box)
{
    if (box.beep)
        Beep();
    return ShowMessage(box.text, box.style, box.title);
}

} // namespace

WorkAsked AskOutsideHold(const HeldWork& work, bool held)
{
    for (;;) {
        const WorkCheck found = work.check();
        if (found.refused)
            return WorkAsked::Refused;
        if (!found.question && found.notices.empty()) {
            if (held || !work.hold)
                return WorkAsked::GoesOn;
        } else {
            // Clears the flag as it reads it, so that letGo runs once for each hold taken.
            if (std::exchange(held, false))
                work.letGo();
            for (const WorkBox& notice : found.notices)
                show(notice);
            if (found.question) {
                if (show(found.question->box) != MessageResult::Yes)
                    return WorkAsked::Declined;
                if (found.question->confirmed)
                    found.question->confirmed();
            }
            if (!work.hold)
                return WorkAsked::GoesOn;
        }
        // Also reached when a check made without the hold found nothing: others may still change
        // the archives, so the check runs again under the hold.
        if (!work.hold())
            return WorkAsked::NotHeld;
        held = true;
    }
}
