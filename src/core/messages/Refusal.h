#pragma once

#include "core/messages/ShowMessage.h"

#include <QString>

// Why a field refuses what it holds, as the refusal is told: a beep and then the message box, or
// the beep alone when there is no text. A validity rule returns one and shows nothing itself, so
// the same rule serves leaving the field and the window's confirm.
struct Refusal {
    QString text;  // empty: the beep alone
    int style = MessageStyle::Exclamation;
    QString title = QStringLiteral("Errore");
    bool beeps = true;
};

// Tells the refusal: the beep, then the box.
void ShowRefusal(const Refusal& refusal);
