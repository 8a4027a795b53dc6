#pragma once

#include "accounts/DescriptionTypeAhead.h"
#include "core/messages/Refusal.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/focus/FieldRules.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// What makes an account entry field of one window: every window that names an account by its
// name fills this table (the defaults are a plain field of 30 characters).
struct AccountFieldSetup {
    // F5: the search picker shown ("ricerca1" ... "ricerca8"), which starts at the field's text;
    // empty: F5 does nothing.
    QString searchPicker{};
    // F9: the most-used accounts ("RICERCAF").
    bool frequentAccounts = false;
    // Type-ahead completion, while the settings ask for it; none: the field completes nothing.
    std::optional<TypeAheadSource> completion{};
    // The name check, the field's validity rule unless the window gives its own (`rule`): the name
    // is looked up exactly in the chart; a name that is not there, or one of an account of these
    // types, is refused with a beep and the focus kept in the field, without a message. An empty
    // text (and a single blank, see `blankIsEmpty`) passes. Leaving the field and every confirm of
    // the window run it.
    QStringList refusedTypes{};
    // The conveniences of leaving the field, once its rule accepted the text (the window's
    // proposals, what the name shows); no confirm runs them. None: nothing.
    std::function<void()> leaving{};
    // With the name check: the window's confirm names an account no longer in the chart itself, so
    // a confirm lets the name through to that check (Refusal::leftToTheConfirm).
    bool nameLeftToTheConfirm = false;
    // What the window does as soon as a picker has answered; none: the check waits for the leaving.
    std::function<void()> afterPick{};
    // Esc in the field: usually the window closes; none: Esc is an ordinary key.
    std::function<void()> escape{};
    // Enter or Tab in the field, before the completion sees them; the key stays in the field (a
    // window whose only control is the field). None: ordinary keys.
    std::function<void()> enterOrTab{};
    // A field holding a single blank counts as empty in the check; false: it is looked up as a name.
    bool blankIsEmpty = true;
    // The window's own validity rule of the field instead of the name check (it may come by
    // setSetup), run on leaving before `leaving` and by every confirm of the window.
    FieldRule rule{};
};

// The field of a window that names the account an entry posts to: F5 "ricerca6", completion from
// sottoconti, customers, suppliers and agents, and a mastro or a conto refused on leaving.
AccountFieldSetup PostableAccountFieldSetup();

// The account entry field. Gaining the focus shows "F5 ricerca facilitata" in the status panel,
// leaving the field clears it before the check. F5 hands the text to the picker, empties the
// field and takes the picker's answer; F9 takes the most-used accounts' answer. Either answer
// replaces the text, an empty one too.
class AccountField : public EditField {
    Q_OBJECT
public:
    explicit AccountField(AccountFieldSetup setup, QWidget* parent = nullptr);

    // The name's refusal (a beep, no message), or none; reads the chart and changes nothing.
    std::optional<Refusal> nameRefusal() const;
    // For a window whose options change what the field names.
    void setSetup(AccountFieldSetup setup) { m_setup = std::move(setup); }

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void keyDown(int& keyCode, int shift);
    void keyPress(int& keyAscii);
    void takeAnswer(const QString& answer);

    AccountFieldSetup m_setup;
};
