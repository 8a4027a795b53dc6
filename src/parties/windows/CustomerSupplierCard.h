#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "parties/PartyKind.h"

class AccountField;
class ListControl;
class QLabel;
class QTabWidget;
class QTextEdit;

// "Scheda cliente" (VISCLI) and "Scheda fornitore" (visforn): what the program holds about the
// customer (supplier) named in `text1`, read-only: its data, its four amounts, its notes and its
// open due dates with their totals.
class CustomerSupplierCard : public ProgramWindow {
    Q_OBJECT
public:
    explicit CustomerSupplierCard(PartyKind kind);

    // Shows the card of the name in the field; a name that is not one of the card's kind changes
    // nothing shown, with a beep and the focus back in the field.
    void ShowCard();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildRegistryTab();
    QWidget* buildDueDatesTab();
    QWidget* buildBirthTab();

    PartyKind m_kind;
    QLabel* Label1;
    AccountField* text1;
    QTabWidget* TabPro1;
    QLabel* LabelName;
    QLabel* LabelName2;
    QLabel* LabelAddress;
    QLabel* LabelPostalCode;
    QLabel* LabelTown;
    QLabel* LabelProvince;
    QLabel* LabelVat;
    QLabel* LabelTaxCode;
    QLabel* LabelTerms;
    QLabel* LabelPhone;
    QLabel* LabelFax;
    QLabel* LabelMobile;
    QLabel* LabelEmail;
    QLabel* LabelEmail2 = nullptr;
    QLabel* LabelOpening;
    QLabel* LabelDebit;
    QLabel* LabelCredit;
    QLabel* LabelBalance;
    ListControl* List2;
    QLabel* LabelTotal2;
    ListControl* List3 = nullptr;
    QLabel* LabelTotal3 = nullptr;
    QTextEdit* RichTextBox1;
    QLabel* LabelBirthDate = nullptr;
    QLabel* LabelBirthTown = nullptr;
    QLabel* LabelBirthProvince = nullptr;
};
