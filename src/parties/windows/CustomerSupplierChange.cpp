#include "parties/windows/CustomerSupplierChange.h"

#include "core/messages/Refusal.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "parties/windows/PartyAccountField.h"
#include "shell/windows/ShellServices.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

CustomerSupplierChange::CustomerSupplierChange(PartyKind kind) : PartyForm(kind, 840)
{
    text17 = MakePartyAccountField(this, "text17", {1320, 240, 4080, 285}, kind, [this] { loadAccount(); }, false);
    Label27 = MakeControlAt<QLabel>(this, "Label27", {240, 270, 1020, 240},
                                    kind == PartyKind::Customer ? QStringLiteral("Cliente:") : QStringLiteral("Fornitore::"));
    Label27->setBuddy(text17);
    setTabOrder(text17, text1);
    connect(command1, &QPushButton::clicked, this, &CustomerSupplierChange::confirm);
    finishDesign(kind == PartyKind::Customer ? QStringLiteral("Variazione cliente")
                                             : QStringLiteral("Viariazione fornitore"));
    text17->setFocus();
}

void CustomerSupplierChange::loadAccount()
{
    ClearStatusHint();
    if (text17->text().isEmpty())
        return;
    std::optional<LoadedParty> found = FindPartyToChange(m_kind, text17->text());
    if (!found) {
        Beep();
        text17->setFocus();
        return;
    }
    m_loaded = std::move(found);
    clearFields(true);
    // A payment term that no line shows leaves none selected, never the previous account's.
    showData(m_loaded->data);
    text1->setFocus();
}

void CustomerSupplierChange::confirm()
{
    if (!m_loaded) {
        Beep();
        text17->setFocus();
        return;
    }
    // Confirmed straight from another name typed over the one loaded, the card shown is not that
    // account's: told, rather than one card saved under the other's name in the field.
    if (text17->text() != m_loaded->name) {
        ShowRefusal(Refusal{QStringLiteral("I dati di %1 non sono ancora stati letti: lasciare il campo %2 per leggerli.")
                        .arg(text17->text(), m_kind == PartyKind::Customer ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"))});
        text17->setFocus();
        return;
    }
    switch (SavePartyChange(m_kind, *m_loaded, typedData())) {
    case ChangeOutcome::Saved:
        m_loaded.reset();
        clearFields(true);
        TabPro1->setCurrentIndex(0);
        text17->clear();
        text17->setFocus();
        break;
    case ChangeOutcome::BlankName:
    case ChangeOutcome::NameTaken: focusName(); break;
    case ChangeOutcome::BirthDate: focusBirthDate(); break;
    case ChangeOutcome::NotConfirmed:
    case ChangeOutcome::Failed: break;
    }
}

void CustomerSupplierChange::closeEvent(QCloseEvent* event)
{
    ClearStatusHint();
    PartyForm::closeEvent(event);
}
