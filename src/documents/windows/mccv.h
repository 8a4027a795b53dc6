#pragma once

#include "documents/windows/DocumentEntryWindow.h"

// "Registrazione nota credito cliente": credit notes to customers typed one after another, each
// naming the invoice it credits, posted with negated sales VAT register lines and one negative
// open item of the customer.
class mccv : public DocumentEntryWindow {
    Q_OBJECT
public:
    mccv();
};
