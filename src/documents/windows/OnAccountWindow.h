#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "core/windows/focus/WorkedOutFigures.h"
#include "documents/CollectionPosting.h"

#include <optional>

class CollectionHeaderFields;
class ListControl;
class MaskedEdit;
class NumericEdit;
class QPushButton;
struct CollectionWindowDesign;

// A window that registers an amount on account of one open due date of a party, as its design
// says: the line clicked in `List1` gives the residual `text10` (the item's amount less the amount
// `text6`) and the new due date `text11`, which the item keeps once the amount is posted. A child
// window of the main window that stays open for the next amount.
class OnAccountWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit OnAccountWindow(const CollectionWindowDesign& design);

    // The click on "&Registra".
    void PostOnAccountTyped();

protected:
    CollectionHeaderFields* m_fields;
    ListControl* List1;
    NumericEdit* text10;
    MaskedEdit* text11;
    QPushButton* command1;
    QPushButton* command2;
    QPushButton* command3;
    QPushButton* command4;

private:
    void chooseItem(int line);
    void showResidual();
    void showResidualNotTyped();
    void forgetItem();

    const CollectionWindowDesign& m_design;
    std::optional<ChosenItem> m_chosen;
    WorkedOutFrom<Money> m_residual;  // the amount the residual was worked out from, or typed by hand
};
