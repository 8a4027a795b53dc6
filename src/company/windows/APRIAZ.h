#pragma once

#include "company/windows/CompanyFields.h"
#include "core/windows/frame/ProgramWindow.h"

// "Apertura archivi nuova azienda": creates a company with its archives and those of its first
// year. The company and year chosen before stay chosen.
class APRIAZ : public ProgramWindow {
    Q_OBJECT
public:
    APRIAZ();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void warnOfUnusualYear();
    void create();

    CompanyDataFields m_fields;
    QLineEdit* text5;
};
