#pragma once

#include <QString>

// Warns when a typed Italian VAT number ("partita iva") is not 11 digits with the right check
// digit, or is all zeros: a beep and "La partita iva inserita non è corretta" (style 64, the
// program's title). An empty text passes silently. The caller keeps the value in every case.
void CheckVatNumber(const QString& text);
