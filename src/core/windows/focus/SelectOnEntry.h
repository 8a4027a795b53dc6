#pragma once

class EditField;

// Selects the whole text of `field` whenever the user enters it from another control of its window,
// so that typing replaces it; after a click, once the click has placed the caret. The window coming
// back to the field leaves its text, caret and selection as they were. Lasts as long as the field.
void SelectAllOnEntry(EditField* field);
