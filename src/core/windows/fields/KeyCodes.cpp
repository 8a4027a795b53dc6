/*
 * Translates Qt key events into the numbers of KeyCode and their modifiers into a sum of flags.
 * Digits, letters and function keys are computed by offset, the rest looked up one by one; for
 * digits and arithmetic signs the keypad modifier decides the result.
 */
#include "core/windows/fields/KeyCodes.h"

#include <QKeyEvent>

int KeyCodeOf(const QKeyEvent& event)
{
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    // Qt numbers these keys in sequence, so the offset carries over: 7 gives 48 + 7 = 55 on the
    // main keyboard and 96 + 7 = 103 on the keypad.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (keypad ? KeyCode::Keypad0 : KeyCode::Digit0) + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return KeyCode::LetterA + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return KeyCode::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return KeyCode::Backspace;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab; ShiftStateOf tells the two apart.
    case Qt::Key_Backtab: return KeyCode::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyCode::Enter;
    case Qt::Key_Shift: return KeyCode::Shift;
    case Qt::Key_Control: return KeyCode::Control;
    case Qt::Key_Alt: return KeyCode::Alt;
    case Qt::Key_Escape: return KeyCode::Escape;
    case Qt::Key_Space: return KeyCode::Space;
    case Qt::Key_PageUp: return KeyCode::PageUp;
    case Qt::Key_PageDown: return KeyCode::PageDown;
    case Qt::Key_End: return KeyCode::End;
    case Qt::Key_Home: return KeyCode::Home;
    case Qt::Key_Left: return KeyCode::Left;
    case Qt::Key_Up: return KeyCode::Up;
    case Qt::Key_Right: return KeyCode::Right;
    case Qt::Key_Down: return KeyCode::Down;
    case Qt::Key_Insert: return KeyCode::Insert;
    case Qt::Key_Delete: return KeyCode::Delete;
    // The 0 makes EditField skip EditKeyDown, but the character still reaches EditKeyPress.
    case Qt::Key_Asterisk: return keypad ? KeyCode::KeypadMultiply : 0;
    case Qt::Key_Plus: return keypad ? KeyCode::KeypadAdd : 0;
    case Qt::Key_Slash: return keypad ? KeyCode::KeypadDivide : 0;
    case Qt::Key_Minus: return keypad ? KeyCode::KeypadSubtract : KeyCode::Minus;
    case Qt::Key_Period: return keypad ? KeyCode::KeypadDecimal : KeyCode::Period;
    // The keypad's decimal key reports a period or a comma depending on the keyboard layout, so
    // both give KeypadDecimal.
    case Qt::Key_Comma: return keypad ? KeyCode::KeypadDecimal : KeyCode::Comma;
    default: return 0;
    }
}

int ShiftStateOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Ctrl+Shift gives 1 + 2 = 3.
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) + (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0)
        + (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}
