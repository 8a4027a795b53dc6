/*
 * Fills the fields from the chosen company's record and, on OK, passes them to StoreCompanyData,
 * closing only when the outcome is Stored.
 */
#include "company/windows/REGDATI.h"

#include "company/CompanyData.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "shell/windows/ShellServices.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

REGDATI::REGDATI()
{
    auto* layout = new QGridLayout(this);
    m_fields = AddCompanyDataFields(this, layout);
    connect(AddOkAndCancel(this, layout), &QPushButton::clicked, this, &REGDATI::store);

    // Must come before the fields are filled, as their values are taken from CompanyArchive.Read.
    ReadChosenCompanyRecord();
    const CompanyRecord& company = CompanyArchive.Read;
    m_fields.show({company.Name, company.Address, company.Town, company.VatNumber});
    // Kept apart because the name field may be edited before OK.
    m_nameAtOpening = company.Name;
    applyDesign({.title = QStringLiteral("Variazione dati aziendali"), .place = WindowPlace::MainArea});
}

void REGDATI::store()
{
    const CompanyDataOutcome outcome = StoreCompanyData(m_fields.typed(), m_nameAtOpening);
    if (outcome == CompanyDataOutcome::NameMissing)
        m_fields.text1->setFocus();
    // After any other outcome the window stays open with the typed texts.
    if (outcome != CompanyDataOutcome::Stored)
        return;
    ShowCompanyInStatusPanel(CurrentYear, CompanyArchive.Read.Name);
    close();
}
