#pragma once

#include "company/windows/CompanyFields.h"

#include <QWidget>


// "Variazione dati aziendali": the chosen company's name, address, town and VAT number. A child
// window of the main window; after a change the status panel shows the new name.
class REGDATI : public QWidget {
    Q_OBJECT
public:
    REGDATI();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void store();

    CompanyDataFields m_fields;
    QString m_nameAtOpening;
    bool m_placed = false;
};
