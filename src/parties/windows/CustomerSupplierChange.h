#pragma once

#include "parties/PartyChange.h"
#include "parties/windows/PartyForm.h"

#include <optional>

class AccountField;
class LoadedName;

// "Variazione cliente" (VARCLI) and "Viariazione fornitore" (VARFORN): the customer (supplier)
// named in `text17` is loaded into the fields of the registration form, and the confirm rewrites it.
class CustomerSupplierChange : public PartyForm {
    Q_OBJECT
public:
    explicit CustomerSupplierChange(PartyKind kind);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Reads the card of the name in the field and shows it; the focus then goes to `focusAfter`
    // (none: it stays in the field the user clicked).
    void loadAccount(QWidget* focusAfter);
    void confirm();

    // The account shown, until a confirm has rewritten it: a confirm needs an account loaded anew.
    std::optional<LoadedParty> m_loaded;
    // The name the card shown was loaded for.
    LoadedName* m_loadedName;
    QLabel* Label27;
    AccountField* text17;
};
