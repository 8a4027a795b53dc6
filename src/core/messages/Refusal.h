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
    // The window's confirm has a check of its own for this case, told in its own words: the
    // confirm lets the field through to that check, and only leaving the field refuses here.
    bool leftToTheConfirm = false;
};

// Tells the refusal: the beep, then the box.
void ShowRefusal(const Refusal& refusal);
