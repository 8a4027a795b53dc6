#pragma once

class EditField;

// The field takes the digits `first` to "9" and Backspace; any other printable character is
// dropped with a beep. Enter, Esc and the other control keys go on to the window.
void AcceptDigitsOnly(EditField* field, char first = '0');
