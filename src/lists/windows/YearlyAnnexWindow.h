#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "lists/YearlyAnnex.h"

#include <array>

class EditField;
class QPushButton;

// The window of a printed annex of the yearly list: the VAT codes of column C (and of column D),
// "OK" prints the annex straight to the printer and closes the window, "&Annulla" closes it.
class YearlyAnnexWindow : public ProgramWindow {
    Q_OBJECT
public:
    AnnexRequest request() const;

protected:
    explicit YearlyAnnexWindow(AnnualListKind kind);
    // The four code fields, placed; Text4 hidden when it is not shown.
    void placeCodeFields(const std::array<TwipsRect, 4>& places, bool text4Shown);
    void placeButtons(double left, double top);

private:
    void printAnnex();

    AnnualListKind m_kind;
    std::array<EditField*, 4> m_codes{};  // Text1 ... Text4
};

// "Stampa allegato clienti": the customer annex, whose column D field Text4 stays hidden.
class elc : public YearlyAnnexWindow {
    Q_OBJECT
public:
    elc();
};

// "Stampa allegato fornitori": the supplier annex, with column D's code in Text4.
class ELF : public YearlyAnnexWindow {
    Q_OBJECT
public:
    ELF();
};
