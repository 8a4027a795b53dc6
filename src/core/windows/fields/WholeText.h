#pragma once

class QLineEdit;

// A field that shows figures it cannot grow for (a total read, never typed) keeps its whole text
// in sight: when the text is wider than the field, its font is made smaller than the window's, down
// to a size still read; a text that fits again takes the window's font back.
void ShowTextWhole(QLineEdit* field);
