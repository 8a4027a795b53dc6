#pragma once

#include "company/windows/CompanyFields.h"
#include "core/windows/frame/ProgramWindow.h"

// "Variazione dati aziendali": the chosen company's name, address, town and VAT number. A child
// window of the main window; after a change the status panel shows the new name.
class REGDATI : public ProgramWindow {
    Q_OBJECT
public:
    REGDATI();

private:
    void store();

    CompanyDataFields m_fields;
    QString m_nameAtOpening;
};
