#pragma once

#include "documents/windows/DocumentEntryWindow.h"

// "Registrazione fattura vendita": sales invoices typed one after another, each posted with its
// sales VAT register lines, typed rows and the customer's due dates.
class mcfv : public DocumentEntryWindow {
    Q_OBJECT
public:
    mcfv();
};
