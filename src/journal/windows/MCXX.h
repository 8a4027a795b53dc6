#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "journal/AutoEntrySchemes.h"

#include <array>

class EditField;
class MaskedEdit;
class NumericEdit;
class QComboBox;
class QPushButton;

// "Registrazione causale automatizzata": a generic entry laid out from a causal scheme. Leaving
// the list of codes on a stored scheme shows its rows (the account fixed, the amount field of its
// side only) and keeps the scheme until the entry is posted or "A&zzera" clears it; the
// registration date and the code stay from one entry to the next.
class MCXX : public ProgramWindow {
    Q_OBJECT
public:
    static constexpr int Rows = AutoEntryScheme::Rows;

    MCXX();

    // The click on "&Registra".
    void PostSchemeEntry();
    // The click on "A&zzera", and the end of a posting: every row emptied and hidden, the document
    // fields emptied, the list of codes open again; the registration date and the code stay.
    void ClearEntry();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRows();
    void layOutScheme();

    QComboBox* Combo1;
    MaskedEdit* text1;
    EditField* text2;
    MaskedEdit* text3;
    EditField* text4;
    std::array<EditField*, Rows> conto{};
    std::array<EditField*, Rows> agg{};
    std::array<NumericEdit*, Rows> dare{};
    std::array<NumericEdit*, Rows> avere{};
    QPushButton* command1;
    QPushButton* Command5;
    QPushButton* command3;
};
