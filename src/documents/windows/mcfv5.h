#pragma once

#include "documents/windows/DocumentEntryWindow.h"

// "Registrazione fattura vendita con Iva ad esigibilità differita": sales invoices whose VAT is
// chargeable at their collection, each posted as the sales invoice window posts it, its VAT on
// "Iva ad esigibilità differita", with a record in the deferred-VAT archive.
class mcfv5 : public DocumentEntryWindow {
    Q_OBJECT
public:
    mcfv5();
};
