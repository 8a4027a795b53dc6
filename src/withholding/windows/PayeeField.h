#pragma once

class AccountField;

// The supplier field of the withholding windows: F5 the supplier search "ricerca3", F9 the
// most-used accounts, completion from the suppliers; leaving it accepts a supplier's or an
// agent's name (or nothing) and otherwise beeps and keeps the focus, without a message.
void SetUpPayeeField(AccountField* field);
// That check, also for a button that acts on the name: true when the field is empty or names a
// supplier or an agent.
bool PayeeFieldAccepted(AccountField* field);
