#pragma once

class QWidget;

// Makes the numeric keypad's decimal key type "," in every control of `window`, as the program's
// entry windows do (the window sees the key before its controls). Lasts as long as the window.
void DecimalKeyAsComma(QWidget* window);
