#pragma once

// Values of the word processor that live for the whole run, whatever happens to its window.

// Set by the menu's "N&ota integrativa": the next word-processor window opens the notes document.
inline int FinancialNotesRequested = 0;
// The paper size last confirmed in the page-format dialog (0 "A4" ... 5 "Personalizzato").
inline int PaperSizeIndex = 0;
