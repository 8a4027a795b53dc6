#pragma once

#include "documents/windows/PurchaseRevisionWindow.h"

// "Revisione fattura acquisto": a purchase invoice corrected or deleted from the journal review.
class MCFA2 : public PurchaseRevisionWindow {
    Q_OBJECT
public:
    MCFA2();
};
