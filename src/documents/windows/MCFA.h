#pragma once

#include "documents/windows/PurchaseEntryWindow.h"

// "Registrazione fattura acquisto": purchase invoices typed one after another, each posted under
// its protocol with its purchase VAT register lines, typed rows and the supplier's due dates.
class MCFA : public PurchaseEntryWindow {
    Q_OBJECT
public:
    MCFA();
};
