#pragma once

#include "core/messages/Refusal.h"
#include "documents/PurchaseCheck.h"
#include "documents/PurchaseDraft.h"
#include "documents/windows/DocumentEntryForm.h"

#include <QObject>
#include <optional>

class EditField;
class MaskedEdit;
class QComboBox;
class QPushButton;
class QWidget;
struct LoadedPurchase;
struct PurchaseWindowDesign;

// The fields of a purchase window: those of every document window (`document`) and, on a row of
// their own under the document's rows, the protocol `text7` (proposed from its register's counter
// when an entry window enters it, refused on leaving when the register holds it), the payment
// terms `Combo1` with "Aggiorna sc&heda" `Command5` (the invoice window) or the credited invoice's
// number `text8` and date `text9` (credit notes).
class PurchaseEntryForm : public QObject {
    Q_OBJECT
public:
    PurchaseEntryForm(QWidget* window, const PurchaseWindowDesign& design);

    // The document as the fields hold it, checked as a whole; a refusal has said why and sent the
    // focus to the field at fault. `dueDates`: whether the posting writes the supplier's due
    // dates (revisions: their box).
    std::optional<PurchaseDraft> checkedDraft(bool dueDates);
    // A revision: the document loaded, whose own protocol is no duplicate.
    void show(const LoadedPurchase& loaded);
    // After a posting: as the document form, and the purchase fields emptied.
    void rememberAndClear();
    // The posting refused the protocol (No to the offer of the next free one).
    void focusProtocol();

    DocumentEntryForm* document;
    EditField* text7;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command5 = nullptr;
    EditField* text8 = nullptr;
    MaskedEdit* text9 = nullptr;

private:
    void protocolEntered();
    std::optional<Refusal> protocolRefusal() const;
    void supplierLeft();
    void storeTermsOnCard();

    const PurchaseWindowDesign& m_design;
    QString m_ownKey;  // a revision: the register and protocol the document holds already
};
