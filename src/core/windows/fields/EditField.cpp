/*
 * Offers key presses to the windows' handlers before QLineEdit acts on them. keyPressEvent emits
 * EditKeyDown, then EditKeyPress, and reads the integers back right after each, so a handler must
 * run directly, not queued, to consume or change a key. The selection is handled as a start and a
 * length, and focusOutEvent keeps it when the focus goes to another window.
 */
#include "core/windows/fields/EditField.h"

#include "core/windows/fields/KeyCodes.h"
#include "core/windows/focus/LeaveField.h"

#include <QFocusEvent>
#include <QKeyEvent>

EditField::EditField(QWidget* parent) : QLineEdit(parent)
{
}

int EditField::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int EditField::SelLength() const
{
    return hasSelectedText() ? int(selectedText().size()) : 0;
}

void EditField::Select(int start, int length)
{
    const int end = int(text().size());
    // With five characters, Select(3, 10) selects the last two; a negative start or length counts
    // as 0.
    start = std::clamp(start, 0, end);
    setSelection(start, std::clamp(length, 0, end - start));
}

void EditField::keyPressEvent(QKeyEvent* event)
{
    int code = KeyCodeOf(*event);
    if (code != KeyCode::None) {
        emit EditKeyDown(code, ShiftStateOf(*event));
        if (code == KeyCode::None) {
            event->accept();
            return;
        }
    }
    const QString typed = event->text();
    if (typed.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int original = typed[0].unicode();
    int ascii = original;
    emit EditKeyPress(ascii);
    if (ascii == 0) {
        event->accept();
        return;
    }
    if (ascii == original) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Qt's key codes of printable characters are their upper-case code points.
    const QChar character(ascii);
    // A handler that turns "a" (97) into "A" (65) makes this key 65, which is Qt::Key_A.
    const int key = character.isPrint() ? int(character.toUpper().unicode()) : event->key();
    QKeyEvent replaced(event->type(), key, event->modifiers(), QString(character));
    QLineEdit::keyPressEvent(&replaced);
    // The original event decides whether the key goes on to the parent widget, so it takes over
    // the replacement's answer.
    event->setAccepted(replaced.isAccepted());
}

void EditField::focusOutEvent(QFocusEvent* event)
{
    // The toolkit keeps the selection only when the whole program loses the focus.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason
        && LeftForAnotherWindow(this, event)) {
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QLineEdit::focusOutEvent(&away);
        return;
    }
    QLineEdit::focusOutEvent(event);
}
