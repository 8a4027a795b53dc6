#pragma once

#include "core/messages/Refusal.h"
#include "core/windows/frame/ProgramWindow.h"
#include "lists/AnnualListRow.h"
#include "lists/ManualRows.h"

#include <optional>
#include <vector>

class AccountField;
class NumericEdit;
class QPushButton;

// "Inserimento manuale nell'elenco clienti" (ELENCO2) and "... fornitori" (ELENCO3): a customer
// (supplier or agent) of the chart chosen by name and its yearly amounts, handed to the list
// through TheManualRowHandover when "&Inserisci" closes the window. Any other way of closing it
// hands over nothing.
class ManualRowWindow : public ProgramDialog {
    Q_OBJECT
public:
    explicit ManualRowWindow(AnnualListKind kind);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Centred in the screen's width less the side panel's.
    void showEvent(QShowEvent* event) override;

private:
    // The name field's rule: the refusal of the name it shows, or none; an accepted name goes to
    // `handover` with its VAT number and tax code.
    std::optional<Refusal> nameRefusal(ManualRowHandover& handover) const;
    void insert();

    AnnualListKind m_kind;
    bool m_inserted = false;
    AccountField* text1;
    // The amount fields in the order of the list's amount cells.
    std::vector<NumericEdit*> m_amounts;
    QPushButton* command1;
    QPushButton* command2;
};
