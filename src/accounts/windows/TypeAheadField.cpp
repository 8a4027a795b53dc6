/*
 * Connects an entry field to the type-ahead logic: copies its text and selection out, lets the
 * logic handle the key and writes the outcome back.
 */
#include "accounts/windows/TypeAheadField.h"

#include "core/records/ParameterRecord.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/KeyCodes.h"

void DescriptionTypeAhead(EditField& field, int& keyAscii, const TypeAheadSource& source)
{
    if (ParameterArchive.Read.DescriptionAutoComplete != 1)
        return;
    TypedField typed{field.text(), field.SelStart(), field.SelLength()};
    // A character over a proposal replaces the proposed rest, so only what was typed counts.
    const int kept = ShowsProposal(typed) ? typed.selStart : int(typed.text.size());
    if (keyAscii != KeyCode::Backspace && kept >= field.maxLength())
        return;
    DescriptionTypeAhead(typed, keyAscii, source);
    // A key that is still set was not used up, so the field handles it itself and its text must
    // not be touched here.
    if (keyAscii != KeyCode::None)
        return;
    field.setText(typed.text);
    if (typed.selLength > 0)
        field.Select(typed.selStart, typed.selLength);
    else
        field.setCursorPosition(typed.selStart);
}
