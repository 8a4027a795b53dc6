#pragma once

class QString;
class QWidget;

// Types `text` into `widget` key by key as a keyboard does: an ASCII character as its own key, any
// other character (accented letters, "€") as a key event carrying it, as an input method delivers
// it; a character beyond the basic plane comes as one event with both halves of its pair.
void TypeText(QWidget* widget, const QString& text);
