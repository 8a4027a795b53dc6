#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "vat/RegisterPrint.h"

#include <array>

class BookFrameChecks;
class CheckBox;
class EditField;
class LoadedName;
class NumericEdit;
class OptionButton;
class QLabel;
class QPushButton;

// The window that prints a VAT register month by month: the register, the month, the heading,
// the frame's options, and for the sales and purchases registers the last month printed
// definitively and the definitive print. The window stays open for another print.
class RegisterPrintWindow : public ProgramWindow {
    Q_OBJECT
public:
    // The click on "OK".
    void PrintRegister();

protected:
    explicit RegisterPrintWindow(VatRegisterBook book);

private:
    bool definitiveBook() const { return m_book != VatRegisterBook::Takings; }
    // The register field left: the register digit typed, "1" in place of an empty field, its
    // progress and the heading proposed for it.
    void registerFieldLeft();
    // An empty register field is register 1: shown so.
    void fillRegister();
    // "REGISTRO IVA ..." for the register and month as they stand, over whatever was typed.
    void proposeHeading();
    // The last month printed definitively ("(nessuno)" or, with `emptyAsNone` false, an empty
    // label before the first) and the next sheet.
    void showProgress(bool atLoad, bool emptyAsNone);
    int chosenMonth() const;

    VatRegisterBook m_book;
    // The register the heading and the sheets shown were proposed for: at the start, and each
    // time the register field is left.
    LoadedName* m_proposedFor;
    EditField* Text1;
    QLabel* Label2 = nullptr;
    std::array<OptionButton*, 12> mese{};
    EditField* text50;
    NumericEdit* text40;
    CheckBox* Check4;
    NumericEdit* text10;
    CheckBox* Check5;
    CheckBox* Check2;
    CheckBox* m_companyBlock;       // Check3, in the takings window Check1
    CheckBox* m_definitive = nullptr;  // Check1
    QPushButton* command1;
    QPushButton* Command2;
    BookFrameChecks* m_frameChecks;
};

// "Stampa registro iva vendite".
class STRIV : public RegisterPrintWindow {
    Q_OBJECT
public:
    STRIV() : RegisterPrintWindow(VatRegisterBook::Sales) {}
};

// "Stampa registro iva acquisti".
class STRIA : public RegisterPrintWindow {
    Q_OBJECT
public:
    STRIA() : RegisterPrintWindow(VatRegisterBook::Purchases) {}
};

// "Stampa registro iva corrispettivi": no definitive print.
class STRIC : public RegisterPrintWindow {
    Q_OBJECT
public:
    STRIC() : RegisterPrintWindow(VatRegisterBook::Takings) {}
};
