/*
 * Filters an edit field's key presses by setting a refused character's key to 0; with `first` '1',
 * a typed '0' is refused too.
 */
#include "journal/windows/DigitsOnly.h"

#include "core/messages/ShowMessage.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/KeyCodes.h"

void AcceptDigitsOnly(EditField* field, char first)
{
    QObject::connect(field, &EditField::EditKeyPress, field, [first](int& key) {
        if (key == KeyCode::Backspace || (key >= first && key <= '9'))
            return;
        if (key >= KeyCode::Space) {
            key = 0;
            Beep();
        }
    });
}
