#pragma once

#include <QLineEdit>

// The program's text entry field: a QLineEdit (maximum length through setMaxLength) with the
// selection as the windows handle it and key events that take the key by reference.
//
// Events, for each key pressed: EditKeyDown with the key code (KeyCodes.h) and the shift state,
// then, for a key that types a character (Enter, Esc and Backspace included), EditKeyPress with
// the character's code. A handler consumes the key by setting it to 0; EditKeyPress may also
// put another character in its place.
class EditField : public QLineEdit {
    Q_OBJECT
public:
    explicit EditField(QWidget* parent = nullptr);

    // The start of the selection, or the caret when nothing is selected.
    int SelStart() const;
    int SelLength() const;
    // Selects `length` characters from `start`; a length past the end stops at the end.
    void Select(int start, int length);

signals:
    void EditKeyDown(int& keyCode, int shift);
    void EditKeyPress(int& keyAscii);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The focus turning to another window (another child window, a popup, another program) leaves
    // the field as it is, its selection included, for when its window comes back.
    void focusOutEvent(QFocusEvent* event) override;
};
