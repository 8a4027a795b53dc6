#include "parties/windows/CustomerSupplierChange.h"

#include "core/messages/Refusal.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/focus/FieldRules.h"
#include "core/windows/focus/LeaveField.h"
#include "core/windows/focus/LoadedName.h"
#include "parties/windows/PartyAccountField.h"
#include "shell/windows/ShellServices.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

CustomerSupplierChange::CustomerSupplierChange(PartyKind kind) : PartyForm(kind, 840)
{
    text17 = MakePartyAccountField(this, "text17", {1320, 240, 4080, 285}, kind, [this] { loadAccount(FocusWentOnByTab() ? text1 : nullptr); }, false);
    m_loadedName = new LoadedName(text17, DataNotReadYet(kind == PartyKind::Customer ? QStringLiteral("Cliente") : QStringLiteral("Fornitore")));
    Label27 = MakeControlAt<QLabel>(this, "Label27", {240, 270, 1020, 240},
                                    kind == PartyKind::Customer ? QStringLiteral("Cliente:") : QStringLiteral("Fornitore::"));
    Label27->setBuddy(text17);
    setTabOrder(text17, text1);
    // The name left towards a button (Shift+Tab onto "Annulla", its check waiting for where the
    // focus goes next) and the focus then passed on into the card: the card is that name's, read
    // as the user enters it, so that what is typed there goes to the right account. Entered by
    // Tab onto the tabs, the focus goes on to the first field as after leaving the name; a field
    // clicked keeps it, for what the user types next.
    onEnter(TabPro1, [this] {
        if (m_loadedName->refusal() && !FieldRefusal(text17)) {
            QWidget* const entered = QApplication::focusWidget();
            loadAccount(entered == TabPro1 || entered == TabPro1->focusProxy() ? text1 : nullptr);
        }
    });
    connect(command1, &QPushButton::clicked, this, &CustomerSupplierChange::confirm);
    finishDesign(kind == PartyKind::Customer ? QStringLiteral("Variazione cliente")
                                             : QStringLiteral("Viariazione fornitore"));
    text17->setFocus();
}

void CustomerSupplierChange::loadAccount(QWidget* focusAfter)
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
    m_loadedName->loaded();
    clearFields(true);
    // A payment term that no line shows leaves none selected, never the previous account's.
    showData(m_loaded->data);
    if (focusAfter)
        focusAfter->setFocus();
}

void CustomerSupplierChange::confirm()
{
    // No name, nothing to save: said, at the field.
    if (text17->text().isEmpty()) {
        ShowRefusal(Refusal{m_kind == PartyKind::Customer ? QStringLiteral("NON E' STATO INSERITO IL CLIENTE")
                                                          : QStringLiteral("NON E' STATO INSERITO IL FORNITORE")});
        text17->setFocus();
        return;
    }
    // Confirmed straight from a name whose card was never read (another typed over the one
    // loaded, or none loaded yet), the card shown is not that account's: told, rather than one
    // card saved under the other's name in the field, or nothing saved without a word.
    if (!m_loadedName->confirmMay() || !m_loaded)
        return;
    switch (SavePartyChange(m_kind, *m_loaded, typedData())) {
    case ChangeOutcome::Saved:
        m_loaded.reset();
        m_loadedName->forget();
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
