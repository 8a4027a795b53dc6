#pragma once

#include "documents/windows/PurchaseRevisionWindow.h"

// "Revisione nota credito fornitore": a supplier credit note corrected or deleted from the journal
// review.
class mcca2 : public PurchaseRevisionWindow {
    Q_OBJECT
public:
    mcca2();
};
