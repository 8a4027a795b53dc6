#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "vat/DeferredVatPosition.h"

class ListViewControl;
class MaskedEdit;
class QPushButton;
class QRadioButton;

// "Situazione Iva ad esigibilità differita": the company's deferred-VAT invoices from a date on,
// all, pending or collected, and their copy into the spreadsheet. Reads only.
class VISIVAS : public ProgramWindow {
    Q_OBJECT
public:
    VISIVAS();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The from date as its field means it: the year's first day when it holds none.
    QString fromDateMeant() const;
    // The from date shown as it means it, and the list from it.
    void fill();
    void copyToSheet();
    DeferredVatFilter filter() const;

    std::vector<DeferredVatRow> m_rows;
    MaskedEdit* text1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    ListViewControl* XPLV1;
    QPushButton* Command1;
    bool m_placed = false;
};
