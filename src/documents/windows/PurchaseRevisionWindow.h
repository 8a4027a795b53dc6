#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "documents/PurchasePosting.h"

#include <optional>

class PurchaseEntryForm;
class QCheckBox;
class QPushButton;
struct PurchaseWindowDesign;

// The revision of the purchase document whose entry the journal review names in
// SelectedEntryNumber. Opening it only reads the document: "&Registra" replaces it by the
// corrected one under the same protocol, "&Elimina" removes it, and any other way out leaves it as
// it was. `Check1` says whether the corrected document writes its due dates again from the terms.
// When a payment settled part of them it starts unticked: the settled ones stay and what is still
// owed stays due as the open ones stood (ReviseDueDates).
class PurchaseRevisionWindow : public ProgramDialog {
    Q_OBJECT
public:
    explicit PurchaseRevisionWindow(const PurchaseWindowDesign& design);

    // The click on "&Registra".
    void PostRevisedDocument();
    // The click on "&Elimina".
    void RemoveDocumentShown();

protected:
    PurchaseEntryForm* m_form;
    QCheckBox* Check1;
    QPushButton* command1;
    QPushButton* command4;

private:
    const PurchaseWindowDesign& m_design;
    std::optional<LoadedPurchase> m_loaded;
};
