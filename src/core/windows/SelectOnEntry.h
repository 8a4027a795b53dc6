#pragma once

class EditField;

// Selects the whole text of `field` whenever it gets the focus, so that typing replaces it; after
// a click, once the click has placed the caret. Lasts as long as the field.
void SelectAllOnEntry(EditField* field);
