/*
 * Registers a new customer or supplier through the shared party form. The constructor adds a check
 * on leaving the name field and connects the confirm button; confirm hands the typed data to
 * RegisterParty, and its outcome decides where the focus goes.
 */
#include "parties/windows/CustomerSupplierRegistration.h"

#include "core/windows/fields/EditField.h"
#include "core/windows/focus/LeaveField.h"
#include "parties/PartyRegistration.h"

#include <QPushButton>
#include <QTabWidget>

CustomerSupplierRegistration::CustomerSupplierRegistration(PartyKind kind) : PartyForm(kind, 120)
{
    // A name the chart already holds, for an account of any type, is refused as soon as it is left,
    // and by the confirm.
    onLeave(
        text1,
        [this]() -> std::optional<Refusal> {
            // An empty name is not refused here, so the field can be left blank.
            if (text1->text().isEmpty() || !AccountNameTaken(text1->text()))
                return std::nullopt;
            return Refusal{QStringLiteral("Già registrato")};
        },
        nullptr);
    connect(command1, &QPushButton::clicked, this, &CustomerSupplierRegistration::confirm);
    finishDesign(kind == PartyKind::Customer ? QStringLiteral("Registrazione cliente")
                                             : QStringLiteral("Registrazione fornitore"));
    text1->setFocus();
}

void CustomerSupplierRegistration::confirm()
{
    switch (RegisterParty(m_kind, typedData()).outcome) {
    case RegistrationOutcome::Saved:
        // Cleared only after a save, ready for the next registration; with the other outcomes the
        // typed data stays for correction.
        clearFields(false);
        focusName();
        break;
    case RegistrationOutcome::NameTaken: focusName(); break;
    case RegistrationOutcome::BirthDate: focusBirthDate(); break;
    case RegistrationOutcome::BlankName:
    case RegistrationOutcome::Refused: break;
    }
}
