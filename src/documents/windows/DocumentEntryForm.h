#pragma once

#include "core/messages/Refusal.h"
#include "documents/DocumentCheck.h"
#include "documents/DocumentDraft.h"
#include "documents/windows/DocumentWindowDesign.h"

#include <QObject>
#include <functional>
#include <optional>

class AccountField;
class DocumentRowFields;
class EditField;
class MaskedEdit;
class NumericEdit;
class QWidget;
struct LoadedDocument;

// The fields every document window shows, built on the window given and behaving as its design
// says: the registration date `text1`, the VAT register, the number `text2`, the document date
// `text3`, the description `text4`, the party `text5`, the total `text6` (the sum of the rows,
// never typed), a credit note's credited invoice (`text7` its number, `text8` its date) and the
// nine rows. Each field's rule checks what it holds when it is left and when a button of the
// window acts; the window's buttons take the document from here.
class DocumentEntryForm : public QObject {
    Q_OBJECT
public:
    DocumentEntryForm(QWidget* window, const DocumentWindowDesign& design);

    // The document as the fields hold it, checked as a whole; a refusal has said why and sent the
    // focus to the field at fault. An empty document date becomes the registration date.
    std::optional<DocumentDraft> checkedDraft();
    // A document date not filled is the registration date; a window whose design keeps an empty one
    // leaves it empty, as the document held it.
    void fillDocumentDate();
    // For a confirm: what leaving the fields would have filled in, from what they show (today for
    // an empty registration date, register 1, the rows' VAT not yet worked out); no figure typed
    // is changed. False when a VAT, a taxable amount or the total shown changed: the user has been
    // told to look at them and confirm again, and nothing is to be stored.
    bool workOutShown();
    // A revision: the document loaded, whose own number is no duplicate.
    void show(const LoadedDocument& loaded);
    // A revision: whether the rows are still as the document was shown.
    bool rowsAsShown() const;
    // After a posting: the party's first row remembered and the description kept for completion;
    // then everything emptied but the registration date, the register and the description, and
    // the focus in the registration date.
    void rememberAndClear();
    // The first field of the window, entered as every date field is, also as the window opens.
    void focusFirst();
    // The focus to the field a refusal names.
    void focus(const DocumentFault& fault);

    MaskedEdit* text1;
    EditField* vatRegister;  // named as the design says
    EditField* text2;
    MaskedEdit* text3;
    EditField* text4;
    AccountField* text5;
    NumericEdit* text6;
    EditField* creditedNumber = nullptr;  // `text7` and `text8`, a credit note's only
    MaskedEdit* creditedDate = nullptr;
    DocumentRowFields* rows;
    // Runs when the registration date is left with a date that may be posted.
    std::function<void()> registrationDateAccepted;

private:
    void buildHeader(QWidget* window);
    void buildCreditedInvoice(QWidget* window);
    void entryDate(MaskedEdit* field);
    void fillRegister();
    void numberLeft();
    std::optional<Refusal> numberRefusal() const;
    void partyLeft();
    void showTotal();
    DocumentHeader header() const;

    const DocumentWindowDesign& m_design;
    QString m_ownRegisterKey;  // a revision: the number the document already holds
    DocumentRows m_rowsShown;  // a revision: the rows as the document was shown
};
