#pragma once

// The four commands of the entry fields' edit menu. Each acts on the control that has the
// keyboard focus, whichever kind of entry field it is (text and number fields, editable lists,
// plain and rich text boxes), and on the clipboard's plain text only. A control that is no entry
// field, a read-only field (which can still be copied and selected), an empty selection or a
// clipboard without text leave both the field and the clipboard as they were.
void CutFocusedSelection();
void CopyFocusedSelection();
void PasteIntoFocusedField();
void SelectAllOfFocusedField();
