#include "parties/windows/PartyAccountField.h"

#include "core/windows/Controls.h"

AccountField* MakePartyAccountField(QWidget* window, const char* name, const TwipsRect& place, PartyKind kind,
                                    const std::function<void()>& show, bool showOnEnter)
{
    const QString level = TraitsOf(kind).level;
    auto* field = MakeControlAt<AccountField>(
        window, name, place,
        AccountFieldSetup{.searchPicker = kind == PartyKind::Customer ? QStringLiteral("ricerca2") : QStringLiteral("ricerca3"),
                          .frequentAccounts = true,
                          .completion = TypeAheadSource{false, 58, level, {level}},
                          .refusedTypes = {},
                          .target = {},
                          .leaving = show,
                          .afterPick = show,
                          .escape = [window] { window->close(); },
                          .enterOrTab = {}});
    if (showOnEnter) {
        QObject::connect(field, &EditField::EditKeyPress, window, [show](int& keyAscii) {
            if (keyAscii == 13)
                show();
        });
    }
    return field;
}
