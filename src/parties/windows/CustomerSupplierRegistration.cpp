#include "parties/windows/CustomerSupplierRegistration.h"

#include "accounts/Refusal.h"
#include "core/windows/EditField.h"
#include "parties/PartyRegistration.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

CustomerSupplierRegistration::CustomerSupplierRegistration(PartyKind kind) : PartyForm(kind, 120)
{
    onLeave(text1, [this] { leaveName(); });
    connect(command1, &QPushButton::clicked, this, &CustomerSupplierRegistration::confirm);
    finishDesign(kind == PartyKind::Customer ? QStringLiteral("Registrazione cliente")
                                             : QStringLiteral("Registrazione fornitore"));
    text1->setFocus();
}

// A name the chart already holds, for an account of any type, is refused as soon as it is left.
void CustomerSupplierRegistration::leaveName()
{
    // Towards the confirm, the confirm checks the name itself.
    if (QApplication::focusWidget() == command1)
        return;
    if (text1->text().isEmpty() || !AccountNameTaken(text1->text()))
        return;
    RefuseInput(QStringLiteral("Già registrato"));
    focusName();
}

void CustomerSupplierRegistration::confirm()
{
    switch (RegisterParty(m_kind, typedData()).outcome) {
    case RegistrationOutcome::Saved:
        clearFields(false);
        focusName();
        break;
    case RegistrationOutcome::NameTaken: focusName(); break;
    case RegistrationOutcome::BirthDate: focusBirthDate(); break;
    case RegistrationOutcome::BlankName:
    case RegistrationOutcome::Refused: break;
    }
}
