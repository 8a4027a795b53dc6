#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "documents/Collection.h"

#include <array>

class CollectionHeaderFields;
class EditField;
class ListControl;
class MaskedEdit;
class NumericEdit;
class QPushButton;
struct CollectionFault;
struct CollectionWindowDesign;

// A window that settles up to ten open due dates of one party in one entry, as its design says: a
// child window of the main window that stays open, keeping the registration date and the
// description for the next one. Each row is an invoice `nfatt(i)`, its date `dfatt(i)`, its due date
// `dscad(i)`, the amount `impfatt(i)` and the discount `abbuono(i)`; choosing a line of the party's
// open items fills the first row without an amount. F6 makes the amount the sum of the rows.
class CollectionWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit CollectionWindow(const CollectionWindowDesign& design);

    // The click on "&Registra".
    void PostCollectionTyped();

protected:
    CollectionHeaderFields* m_fields;
    std::array<EditField*, CollectionRowCount> nfatt{};
    std::array<MaskedEdit*, CollectionRowCount> dfatt{};
    std::array<MaskedEdit*, CollectionRowCount> dscad{};
    std::array<NumericEdit*, CollectionRowCount> impfatt{};
    std::array<NumericEdit*, CollectionRowCount> abbuono{};
    ListControl* List1;
    QPushButton* command1;
    QPushButton* command2;
    QPushButton* command3;
    QPushButton* command4;
    QPushButton* Command5;

private:
    void buildRow(int i, double top);
    void chooseItem();
    void sumRowAmounts();
    CollectionRows rows() const;
    void focus(const CollectionFault& fault);
    void clearRows();

    const CollectionWindowDesign& m_design;
    // The open item chosen for each row, as it was read then; none (no key) for a row typed by hand.
    std::array<ScheduleItem, CollectionRowCount> m_item;
};
