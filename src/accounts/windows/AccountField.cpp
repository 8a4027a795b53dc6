/*
 * An entry field for an account name that takes its behaviour from a setup table. Key presses
 * arrive through the signals of EditField, and a handler that uses a key up sets it to None. Plain
 * Tab is caught earlier, in event(). The pickers of F5 and F9 deliver their answer through
 * takeAnswer, and leaving the field runs the validity rule, either the window's own or the chart
 * lookup.
 */
#include "accounts/windows/AccountField.h"

#include "accounts/AccountLookup.h"
#include "accounts/windows/PickerCalls.h"
#include "accounts/windows/TypeAheadField.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/fields/KeyCodes.h"
#include "core/windows/focus/LeaveField.h"
#include "shell/windows/ShellServices.h"

#include <QFocusEvent>
#include <QKeyEvent>

AccountFieldSetup PostableAccountFieldSetup()
{
    AccountFieldSetup setup;
    setup.searchPicker = QStringLiteral("ricerca6");
    setup.completion = TypeAhead::PostableAccounts;
    setup.refusedTypes = {QStringLiteral("m"), QStringLiteral("cc")};
    return setup;
}

AccountField::AccountField(AccountFieldSetup setup, QWidget* parent) : EditField(parent), m_setup(std::move(setup))
{
    setMaxLength(30);
    connect(this, &EditField::EditKeyDown, this, &AccountField::keyDown);
    connect(this, &EditField::EditKeyPress, this, &AccountField::keyPress);
    // The hint shown on entry goes as the field loses the focus (ShowSearchKeyHint). The setup is
    // read as the field is left, as a window's options may change it (setSetup).
    onLeave(
        this,
        [this] { return m_setup.rule ? m_setup.rule() : nameRefusal(); },
        [this] {
            if (m_setup.leaving)
                m_setup.leaving();
        });
}

std::optional<Refusal> AccountField::nameRefusal() const
{
    const QString name = text();
    // Just one blank passes as empty: two blanks are looked up as a name.
    if (name.isEmpty() || (m_setup.blankIsEmpty && name == QLatin1String(" ")))
        return std::nullopt;
    QString code;
    AccountRecord account;
    // A result other than 0 means that no account was found. The type is tested second, so Level
    // is read only from a record the lookup has filled.
    if (FindAccountByName(name, code, account) != 0 || m_setup.refusedTypes.contains(account.Level))
        return Refusal{.text = {}, .leftToTheConfirm = m_setup.nameLeftToTheConfirm};
    return std::nullopt;
}

bool AccountField::event(QEvent* event)
{
    // Tab never reaches the key handlers: the window takes it to move the focus.
    if (event->type() == QEvent::KeyPress && m_setup.enterOrTab) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Tab carries a modifier and goes on to EditField. Returning true for plain Tab ends
        // its handling, so the focus does not move on.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            m_setup.enterOrTab();
            return true;
        }
    }
    return EditField::event(event);
}

void AccountField::focusInEvent(QFocusEvent* event)
{
    EditField::focusInEvent(event);
    // Focus that returns as a popup closes, such as the context menu, is not a new entry into the
    // field.
    if (event->reason() != Qt::PopupFocusReason)
        ShowSearchKeyHint();
}

void AccountField::keyDown(int& keyCode, int)
{
    if (keyCode == KeyCode::F5 && !m_setup.searchPicker.isEmpty()) {
        keyCode = KeyCode::None;
        // The text is kept before the field is emptied, as the picker starts its list from it.
        const QString typed = text();
        clear();
        takeAnswer(ShowSearchPicker(m_setup.searchPicker, typed));
    } else if (keyCode == KeyCode::F9 && m_setup.frequentAccounts) {
        keyCode = KeyCode::None;
        takeAnswer(ShowFrequentAccountsPicker());
    }
}

void AccountField::takeAnswer(const QString& answer)
{
    setText(answer);
    // The callback runs after an empty answer too, and finds the answer already in the field.
    if (m_setup.afterPick)
        m_setup.afterPick();
}

void AccountField::keyPress(int& keyAscii)
{
    if (keyAscii == KeyCode::Escape && m_setup.escape) {
        keyAscii = KeyCode::None;
        m_setup.escape();
        return;
    }
    if (keyAscii == KeyCode::Enter && m_setup.enterOrTab) {
        keyAscii = KeyCode::None;
        m_setup.enterOrTab();
        return;
    }
    // Reached by Esc and Enter only when the window has set no callback for them.
    if (m_setup.completion)
        DescriptionTypeAhead(*this, keyAscii, *m_setup.completion);
}
