#include "journal/windows/DigitsOnly.h"

#include "core/messages/ShowMessage.h"
#include "core/windows/EditField.h"
#include "core/windows/KeyCodes.h"

void AcceptDigitsOnly(EditField* field)
{
    QObject::connect(field, &EditField::EditKeyPress, field, [](int& key) {
        if (key == KeyCode::Backspace || (key >= '0' && key <= '9'))
            return;
        if (key >= KeyCode::Space) {
            key = 0;
            Beep();
        }
    });
}
