#pragma once

#include "accounts/DescriptionTypeAhead.h"

class EditField;

// Type-ahead completion in an entry field, called first in the field's EditKeyPress handler: runs
// the key through DescriptionTypeAhead on the field's text and selection while the settings ask
// for completion (DescriptionAutoComplete 1); otherwise the field takes keys as a plain field.
// A character that would pass the field's maximum length is left to the field, which refuses it.
void DescriptionTypeAhead(EditField& field, int& keyAscii, const TypeAheadSource& source);
