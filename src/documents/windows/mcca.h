#pragma once

#include "documents/windows/PurchaseEntryWindow.h"

// "Registrazione nota credito fornitore": credit notes received from suppliers, typed one after
// another, each posted as the mirror of an invoice.
class mcca : public PurchaseEntryWindow {
    Q_OBJECT
public:
    mcca();
};
