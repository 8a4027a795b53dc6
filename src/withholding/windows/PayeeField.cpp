/*
 * Gives an account field the length limit, look-ups and acceptance rule for naming a payee, in one
 * call once the field exists.
 */
#include "withholding/windows/PayeeField.h"

#include "accounts/windows/AccountField.h"
#include "withholding/WithholdingPayees.h"

void SetUpPayeeField(AccountField* field)
{
    field->setMaxLength(30);
    field->setSetup({.searchPicker = QStringLiteral("ricerca3"),
                     .frequentAccounts = true,
                     .completion = TypeAheadSource{false, 58, QStringLiteral("f"), {QStringLiteral("f")}},
                     .refusedTypes = {},
                     .leaving = {},
                     .afterPick = {},
                     .escape = {},
                     .enterOrTab = {},
                     .rule = [field]() -> std::optional<Refusal> {
                         // An empty name passes, so a window that needs one checks for it itself.
                         if (field->text().isEmpty() || IsWithholdingPayee(field->text()))
                             return std::nullopt;
                         return Refusal{};
                     }});
}
