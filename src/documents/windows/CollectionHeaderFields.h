#pragma once

#include "core/windows/focus/WorkedOutFigures.h"
#include "documents/Collection.h"
#include "documents/CollectionCheck.h"

#include <QObject>
#include <functional>

class AccountField;
class EditField;
class ListControl;
class MaskedEdit;
class NumericEdit;
class QWidget;
struct CollectionWindowDesign;

// The fields above the rows of every collection and payment window: the registration date
// `text1`, the number `text2`, the document date `text3`, the description `text4`, the party
// `text5`, the amount `text6` and the counter-account `text7`, and the list `List1` of the party's
// open items, each line keeping its item's key. Leaving the party with a known name lists its open
// items and proposes the counter-account last used with it.
class CollectionHeaderFields : public QObject {
    Q_OBJECT
public:
    // `list` is the window's own; `partyEntered` runs when the party field is entered, after the list
    // was emptied.
    CollectionHeaderFields(QWidget* window, const CollectionWindowDesign& design, ListControl* list,
                           std::function<void()> partyEntered);

    CollectionHeader header() const;
    // The party's code, once its field was left with a name it takes; empty before.
    QString partyCode() const { return m_partyCode; }
    // The party's open items listed again, as they are now.
    void listOpenItems();
    // For a confirm: an empty registration date is today's, an empty document date takes the
    // registration date.
    void fillDocumentDate();
    void focus(const CollectionFault& fault);
    // The amount `text6` shows the rows' `sum` (leaving a row's amount) ...
    void showRowsSum(Money sum);
    // ... and, for a confirm, the sum of rows changed since, unless the amount was typed after the
    // rows were last summed: a typed amount the rows do not make up is refused, never replaced.
    // False when the amount shown changed: the user has been told to look at it and confirm again.
    bool showRowsSumNotTyped(Money sum);
    // A revision: the amount shown is the entry's own, for rows that add up to `sum`.
    void amountShownFor(Money sum);
    // After a posting: the counter-account remembered for the party, the description kept for
    // completion, with `offerCreditNotes` the party's open credit notes offered for deletion; then
    // the fields emptied but the registration date and the description. False when the window
    // was closed while the credit notes were offered: nothing of it is left to touch.
    bool rememberAndClear(bool offerCreditNotes);

    MaskedEdit* text1;
    EditField* text2;
    MaskedEdit* text3;
    EditField* text4;
    AccountField* text5;
    NumericEdit* text6;
    AccountField* text7;
    ListControl* List1;

private:
    void partyLeft();

    const CollectionWindowDesign& m_design;
    QString m_partyCode;
    WorkedOutFrom<Money> m_amount;  // the rows' sum the amount was last shown for, or typed
};

// A row's date field: entered without a date, it starts from the working year; holding a day it
// must be a date (its rule), left without one it is emptied.
void MakeRowDateField(MaskedEdit* field);

// The fields of a row of every collection and payment window: the invoice `nfatt(i)` (six digits),
// its date `dfatt(i)`, the amount `impfatt(i)`, which runs `amountLeft` when left, and the
// discount `abbuono(i)`, at the columns' left edges (twips).
struct CollectionRowFields {
    EditField* number;
    MaskedEdit* date;
    NumericEdit* amount;
    NumericEdit* discount;
};
struct CollectionRowColumns {
    double number, date, amount, discount;
};
CollectionRowFields MakeCollectionRowFields(QWidget* window, int i, double top, const CollectionRowColumns& at,
                                            std::function<void()> amountLeft);

// The key of the open item a line of `list` stands for.
QString ListedItemKey(const ListControl* list, int line);
