#pragma once

#include "documents/windows/DocumentRevisionWindow.h"

// "Revisione fattura vendita con Iva ad esigibilità differita": a deferred-VAT invoice corrected
// or deleted from the journal review, unless its VAT was collected already.
class mcfv52 : public DocumentRevisionWindow {
    Q_OBJECT
public:
    mcfv52();
};
