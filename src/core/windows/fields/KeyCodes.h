#pragma once

class QKeyEvent;

// The key codes the windows' key handlers test, as the program's windows were written with them
// (13 Enter, 27 Esc, 116 F5 ...). Handlers that take a key by reference set it to 0 to consume it.
namespace KeyCode {
constexpr int None = 0;
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Alt = 18;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Digit0 = 48;       // to 57 for "9"
constexpr int LetterA = 65;      // to 90 for "Z"
constexpr int Keypad0 = 96;      // to 105 for the keypad's 9
constexpr int KeypadMultiply = 106;
constexpr int KeypadAdd = 107;
constexpr int KeypadSubtract = 109;
constexpr int KeypadDecimal = 110;
constexpr int KeypadDivide = 111;
constexpr int F1 = 112;          // to 123 for F12
constexpr int F5 = 116;
constexpr int F6 = 117;
constexpr int F9 = 120;
constexpr int Comma = 188;
constexpr int Minus = 189;
constexpr int Period = 190;
} // namespace KeyCode

// The code of the key pressed, 0 for a key without one.
int KeyCodeOf(const QKeyEvent& event);

// The shift state of a key event: 1 Shift, 2 Ctrl, 4 Alt, added together.
int ShiftStateOf(const QKeyEvent& event);
