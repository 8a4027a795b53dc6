#pragma once

class QTabWidget;

// With a dialog background style (DialogBackgroundOption above 0) the pages of a tab control take
// the dialog picture, and styles 1 to 3 give the control their tab colour.
void ApplyTabControlLook(QTabWidget* tabs);
