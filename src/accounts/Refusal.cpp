/*
 * Signals a refused input to the user by sound and message.
 */
#include "accounts/Refusal.h"

#include "core/messages/ShowMessage.h"

void RefuseInput(const QString& text)
{
    Beep();
    ShowMessage(text, MessageStyle::Exclamation, QStringLiteral("Errore"));
}
