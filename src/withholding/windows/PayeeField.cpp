#include "withholding/windows/PayeeField.h"

#include "accounts/windows/AccountField.h"
#include "core/messages/ShowMessage.h"
#include "withholding/WithholdingPayees.h"

void SetUpPayeeField(AccountField* field)
{
    field->setMaxLength(30);
    field->setSetup({.searchPicker = QStringLiteral("ricerca3"),
                     .frequentAccounts = true,
                     .completion = TypeAheadSource{false, 58, QStringLiteral("f"), {QStringLiteral("f")}},
                     .refusedTypes = {},
                     .target = {},
                     .leaving = [field] { PayeeFieldAccepted(field); },
                     .afterPick = {},
                     .escape = {},
                     .enterOrTab = {}});
}

bool PayeeFieldAccepted(AccountField* field)
{
    if (field->text().isEmpty() || IsWithholdingPayee(field->text()))
        return true;
    Beep();
    field->setFocus();
    return false;
}
