#pragma once

#include "parties/windows/PartyForm.h"

// "Registrazione cliente" (RCLIENTE) and "Registrazione fornitore" (regforn): registers new
// customers or suppliers one after the other; the window stays open, cleared after each one.
class CustomerSupplierRegistration : public PartyForm {
    Q_OBJECT
public:
    explicit CustomerSupplierRegistration(PartyKind kind);

private:
    void confirm();
};
