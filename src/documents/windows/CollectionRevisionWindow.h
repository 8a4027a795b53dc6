#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "documents/CollectionRevision.h"

#include <array>
#include <optional>

class CollectionHeaderFields;
class EditField;
class MaskedEdit;
class NumericEdit;
class QPushButton;
struct CollectionWindowDesign;

// The revision of the collection or payment whose entry the journal review names in
// SelectedEntryNumber, as its design says: its fields and ten rows (`nfatt(i)`, `dfatt(i)`,
// `impfatt(i)`, `abbuono(i)`) filled from the entry, with the notice that the due dates stay as
// they are. Opening it only reads the entry: "&Registra" replaces it by the one shown, "&Elimina"
// removes it, and any other way out leaves it as it was.
class CollectionRevisionWindow : public ProgramDialog {
    Q_OBJECT
public:
    explicit CollectionRevisionWindow(const CollectionWindowDesign& design);

    // The click on "&Registra".
    void PostRevisedCollection();
    // The click on "&Elimina".
    void RemoveCollectionShown();

protected:
    CollectionHeaderFields* m_fields;
    std::array<EditField*, CollectionRowCount> nfatt{};
    std::array<MaskedEdit*, CollectionRowCount> dfatt{};
    std::array<NumericEdit*, CollectionRowCount> impfatt{};
    std::array<NumericEdit*, CollectionRowCount> abbuono{};
    QPushButton* command1;
    QPushButton* command4;

private:
    void buildRow(int i, double top);
    void showEntry(const CollectionShown& shown);
    void sumRowAmounts();
    CollectionRows rows() const;

    const CollectionWindowDesign& m_design;
    std::optional<CollectionShown> m_shown;
    CollectionRows m_rowsShown;  // as the rows stood when the entry was shown
};
