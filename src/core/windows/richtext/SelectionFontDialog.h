#pragma once

#include "core/dialogs/SystemDialogs.h"

#include <QTextCharFormat>

class QTextEdit;
class QTextCursor;

// The font dialog of the rich-text boxes (agenda, notes): it starts from the selection's font
// name, size, bold, italic, strikethrough, underline and colour wherever the whole selection shares
// one value, and from what the dialog last held for a value the selection mixes. Confirmed, all
// seven values go to the selection; cancelled, nothing changes.

// The dialog's preset for the selection of `cursor` (the character format at the cursor when
// nothing is selected), given what the dialog held before.
FontChoice SelectionFontPreset(const QTextCursor& cursor, const FontChoice& previous);

// The character format that gives text the dialog's choice: all seven values.
QTextCharFormat FontChoiceFormat(const FontChoice& choice);

// Shows the dialog for the box's selection; true when a choice was applied.
bool ChooseSelectionFont(QTextEdit* box);
