#pragma once

class AccountField;

// The supplier field of the withholding windows: F5 the supplier search "ricerca3", F9 the
// most-used accounts, completion from the suppliers. Its rule accepts a supplier's or an agent's
// name (or nothing) and otherwise refuses with a beep, without a message, on leaving and at the
// confirm.
void SetUpPayeeField(AccountField* field);
