#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "lists/AnnualListRow.h"
#include "lists/DeclarantData.h"
#include "lists/VatCodeChoice.h"

#include <array>
#include <vector>

class ListControl;
class ListViewControl;
class MaskedEdit;
class NumericEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// "Elenco clienti e fornitori": the yearly customer and supplier lists of the chosen company and
// year, gathered from the VAT registers, reviewed, thinned and summed up.
class ELENCO : public ProgramWindow {
    Q_OBJECT
public:
    ELENCO();

    DeclarantData declarantData() const;

private:
    struct ListPage {
        AnnualListKind kind;
        AnnualList rows{};
        ListViewControl* list = nullptr;
        QCheckBox* withoutTaxCode = nullptr;
        ListControl* detail = nullptr;
        QLabel* detailHeading = nullptr;
        QPushButton* closeDetail = nullptr;
    };

    void applyTabColour();
    QWidget* buildDeclarantPage();
    QWidget* buildVatPage();
    QWidget* buildListPage(ListPage& page, const char* gather, const char* check, const char* remove, const char* detail,
                           const char* heading, const char* close);
    QWidget* buildSummaryPage();

    VatCodeChoice vatCodeChoice() const;
    void gather(ListPage& page);
    void showRows(ListPage& page);
    void showDetail(ListPage& page);
    void removeSelected(ListPage& page);
    void refreshListSummary();
    void refreshFilePathLabel();
    // "Salva" and "Apri" (ELENCOSavedWork.cpp).
    void saveWork();
    void openSavedWork();
    // "Inserimento dati manuale" (ELENCOManualRows.cpp).
    void addManualRow(ListPage& page);
    // Shows the natural person's fields or the company's, emptying those that go.
    void switchNaturalPersonBlock(bool naturalPerson);

    OfferedVatCodes m_offered;
    ListPage m_customers{AnnualListKind::Customers};
    ListPage m_suppliers{AnnualListKind::Suppliers};
    QTabWidget* TabPro1;
    MaskedEdit *text1, *text2, *text3, *text4, *text5, *text6, *text7, *text8, *text9, *text10;
    MaskedEdit *text500, *text501, *text502, *text503, *text504;
    QComboBox* Combo500;
    QComboBox* combo2;
    QCheckBox* Check500;
    std::vector<QWidget*> m_naturalPersonBlock, m_companyBlock;
    std::array<QComboBox*, 12> Combo1A, Combo1B, Combo1C;
    std::array<QComboBox*, 6> Combo1D, Combo1E;
    std::array<NumericEdit*, 13> summaryFields;  // text101 to text113
    QLabel* Label5;
};
