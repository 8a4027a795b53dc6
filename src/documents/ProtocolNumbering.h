#pragma once

#include "core/counters/Counters.h"
#include "journal/EntryDraft.h"

#include <QString>
#include <functional>
#include <optional>

// The numbering of a register's documents from the register's own counter: purchase VAT
// protocols ("prot1" to "prot9") and takings numbers ("co1" to "co9"). A window proposes the
// counter's value plus one, read without a lock; at the posting the counter is locked before "mc"
// and the number looked up again in the register under that lock, so that two copies of the
// program never register one number twice; once the records are written the counter is raised to
// the number, in the posting's unit of work and only forward. A number taken meanwhile is offered
// to be moved to the first free one above it: the question comes with the lock let go, so that
// the other copies post meanwhile. Its Yes takes the first free number as it is once the lock is
// taken again, however far other copies have moved it meanwhile.

// The counter of `vatRegister` ("1" to "9") under `prefix` ("prot3"); empty for any other text.
QString RegisterCounterName(const QString& prefix, const QString& vatRegister);

// A register's numbers have five digits: past 99999 its key has no room for one.
inline constexpr std::int32_t HighestRegisterNumber = 99999;
inline const QString NumberBeyondRegisterText = QStringLiteral("Il numero non può superare 99999");

// The number to propose: the counter's value plus one, read without a lock and reported at
// `position` (read, counters). None when it could not be read, or when the counter stands at the
// highest number (refused with NumberBeyondRegisterText).
std::optional<std::int32_t> ProposeRegisterNumber(const QString& counter, int position);

// Whether the register holds a record under `key` (the register digit and the number in five
// digits, "100012"). A look-up that fails otherwise than by finding nothing is reported by the
// register and counts as holding one, so that nothing is posted on it.
using RegisterNumberTaken = std::function<bool(const QString& key)>;

// What a posting reserves its number with.
struct RegisterNumberReservation {
    QString counterPrefix;  // "prot", "co"
    QString vatRegister;    // "1" to "9"
    // The number as typed (digits); when the register holds it and the user answers Yes to
    // `takenQuestion`, the first free number above it, which the posting then carries.
    QString* number = nullptr;
    // Under the lock, once the number is settled and before anything is written: the posting
    // takes it (its entry, its register key).
    std::function<void()> carry;
    // A revision: the key its document holds already, free to it, since its lines go in the
    // same unit before the corrected ones are written.
    QString ownKey;
    // Entry windows raise the counter to the number posted; a revision keeps the counter as it is.
    bool raiseCounter = true;
    CounterPositions raisePositions;
    QString takenQuestion;  // asked with a beep, style 36, no title
    RegisterNumberTaken taken;
};

// The question of the purchase windows when the protocol typed was registered meanwhile.
inline const QString ProtocolTakenQuestion = QStringLiteral(
    "Un'altra registrazione è stata nel frattempo effettuata con il numero di protocollo inserito. Si vuole effettuare la "
    "registrazione con il primo numero successivo disponibile ?");

// Makes a posting's steps take the register counter's lock, settle the number after the steps'
// own check, and raise the counter after the steps' own records. Under the lock the number as
// typed is looked up: free, it is the posting's; taken, the posting asks `takenQuestion` about
// the first free number above it, with the lock let go. After a Yes, under the lock again, the
// first free number as it is then is the posting's, not asked about again. A No (or a closed
// box) refuses the posting, and so does a register with no free number up to the highest (refused
// with NumberBeyondRegisterText after the question). The number settled is in
// *reservation.number, and `carry` has run. `reservation` must outlive the posting.
void ReserveRegisterNumberInPosting(EntryPostingSteps& steps, const RegisterNumberReservation& reservation);
