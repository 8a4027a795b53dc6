#pragma once

class QString;

// A refused input: a beep, then the message with the exclamation icon under the title "Errore".
void RefuseInput(const QString& text);
