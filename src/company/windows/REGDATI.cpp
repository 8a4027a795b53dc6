#include "company/windows/REGDATI.h"

#include "company/CompanyData.h"
#include "company/windows/CompanyFields.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/WindowLook.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

REGDATI::REGDATI()
{
    setWindowTitle(QStringLiteral("Variazione dati aziendali"));
    auto* layout = new QGridLayout(this);
    m_fields = AddCompanyDataFields(this, layout);
    connect(AddOkAndCancel(this, layout), &QPushButton::clicked, this, &REGDATI::store);
    ApplyDialogBackground(this);

    ReadChosenCompanyRecord();
    const CompanyRecord& company = CompanyArchive.Read;
    m_fields.name->setText(company.Name);
    m_fields.address->setText(company.Address);
    m_fields.town->setText(company.Town);
    m_fields.vatNumber->setText(company.VatNumber);
    m_nameAtOpening = company.Name;
}

void REGDATI::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_placed)
        PlaceChildWindow(this);
    m_placed = true;
}

void REGDATI::store()
{
    const CompanyDataOutcome outcome =
        StoreCompanyData({m_fields.name->text(), m_fields.address->text(), m_fields.town->text(),
                          m_fields.vatNumber->text()},
                         m_nameAtOpening);
    if (outcome == CompanyDataOutcome::NameMissing)
        m_fields.name->setFocus();
    if (outcome != CompanyDataOutcome::Stored)
        return;
    if (MDIForm1* main = MainWindow())
        main->showCompany(CurrentYear, CompanyArchive.Read.Name);
    close();
}
