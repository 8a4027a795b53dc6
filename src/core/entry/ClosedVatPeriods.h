#pragma once

#include "core/records/VatRecords.h"

#include <QString>

#include <optional>

// Months of the VAT books closed for good: a month up to the last one to which the sales or
// purchases register was printed for good (counters "regiv1" to "regiv9", "regia1" to "regia9"),
// or up to the last month of the last period whose VAT settlement was stored for good (counter
// "liqiva"; in books without it, as an earlier version left them, what the stored balances tell). Nothing is registered into or cancelled from a closed month: its printed register and
// its stored settlement must keep agreeing with the archives.

// The takings register is never printed for good; the collections of deferred-VAT invoices stand
// in no register, only in the settlement.
enum class VatRegisterKind { Sales, Purchases, Takings, DeferredCollections };

// What a refusal asks for: a registration date in an open period; nothing, a closed period's
// entries staying (a cancellation or a deletion); a document date in an open period, for the
// postings whose register goes by it.
enum class ClosedMonthUse { Registration, Cancellation, RegistrationByDocumentDate };

// Whether the month ("01" to "12", as the register lines keep it) of the working year is open in
// register `vatRegister` ("1" to "9") of `kind`. A month is closed as well while another copy of
// the program is closing it for good (VatMonthsClosing), from before that copy reads its figures
// until its print is recorded or given up: the refusal is then said at once, and nobody waits for
// the other copy's printer. When it is closed: a beep and one message naming the month and saying
// what `use` asks for; false. The box comes once this copy has let its posting lock go: a close
// waits for that lock and must not give up over a box that decides nothing, and no other posting
// waits while the user reads it. A counter that cannot be read is reported and refuses as well.
// Call it under the posting lock, before anything is written, and hold the lock until the writing
// has been committed: a close waits for that lock before it reads anything. Called before a
// question, without the lock, it refuses early what the check under the lock would refuse.
[[nodiscard]] bool VatMonthOpen(VatRegisterKind kind, const QString& vatRegister, const QString& month,
                                ClosedMonthUse use = ClosedMonthUse::Registration);

// Whether the VAT balances stored may be changed by hand now: not while another copy's definitive
// settlement holds its months (VatMonthsClosing), from before it reads the balances until its own
// is stored, for it would store its balance over the change or print figures the change no longer
// agrees with. Then a beep and "La liquidazione iva è in stampa definitiva su un'altra postazione"
// (shown once the posting lock is let go); false, and nobody waits for the other copy's printer. A
// lock file that cannot be asked is reported and refuses as well. Call it under the posting lock and
// hold the lock until the change has been committed: the settlement waits for that lock before it
// reads, so that a change it did not see was either refused or is in its figures.
[[nodiscard]] bool VatBalancesOpenToChange();

// The counter of the last month closed by settlements stored for good.
extern const QString VatSettledCounter;

// The last month (0 for none) that settlements stored for good close: the counter "liqiva", or in
// books an earlier version settled, without it, what their balances tell. Every year this version
// creates has the counter from the start, with no month (an empty text), so that only an earlier
// version's books are read from their balances. Nothing when it could not be read (reported).
[[nodiscard]] std::optional<int> LastMonthSettledForGood();

// A settlement stored for good up to `lastMonth` (1 to 12) closes the months up to it: the counter
// "liqiva" moves on to that month, never back, under its lock, inside the caller's unit of work.
// In books an earlier version settled, without the counter, it starts from the months their
// balances as they stood before this settlement (`balancesBefore`) closed (EarlierSettlements.h).
// False when the counter could not be locked, read or written (reported).
[[nodiscard]] bool RecordVatSettledUpTo(int lastMonth, const VatBalanceRecord& balancesBefore);
