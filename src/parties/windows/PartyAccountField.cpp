/*
 * Builds the account field through which a customer or supplier window names one party. The party
 * kind selects the search picker and the level that limits completion, and the same `show`
 * callback serves leaving the field, picking an account and, if asked for, Enter.
 */
#include "parties/windows/PartyAccountField.h"

#include "core/windows/controls/Controls.h"
#include "parties/PartyLookup.h"

AccountField* MakePartyAccountField(QWidget* window, const char* name, const TwipsRect& place, PartyKind kind,
                                    const std::function<void()>& show, bool showOnEnter)
{
    const QString level = TraitsOf(kind).level;
    auto* field = MakeControlAt<AccountField>(window, name, place, AccountFieldSetup{});
    // The setup is given after the control exists because the rule below captures `field` to read
    // its text.
    field->setSetup(
        AccountFieldSetup{.searchPicker = kind == PartyKind::Customer ? QStringLiteral("ricerca2") : QStringLiteral("ricerca3"),
                          .frequentAccounts = true,
                          .completion = TypeAheadSource{false, 58, level, {level}},
                          .refusedTypes = {},
                          .leaving = show,
                          .afterPick = show,
                          .escape = [window] { window->close(); },
                          .enterOrTab = {},
                          .blankIsEmpty = true,
                          // The name must be a customer's (a supplier's): the beep alone, no message.
                          .rule = [field, kind]() -> std::optional<Refusal> {
                              QString code;
                              // An empty field passes, so the user can leave it without naming
                              // anyone; `code` is needed for the call alone.
                              if (field->text().isEmpty() || FindPartyByName(kind, field->text(), code))
                                  return std::nullopt;
                              return Refusal{};
                          }});
    if (showOnEnter) {
        // The key is left unchanged, so Enter still reaches the field's own handling.
        QObject::connect(field, &EditField::EditKeyPress, window, [show](int& keyAscii) {
            if (keyAscii == 13)
                show();
        });
    }
    return field;
}
