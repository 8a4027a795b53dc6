#pragma once

#include "documents/DocumentPosting.h"
#include "documents/ProtocolNumbering.h"
#include "documents/TakingsDraft.h"

#include <optional>

// Takings posted, replaced and removed through the journal posting engine, whole or not at all:
// the entry and its typed rows, and in the same unit of work under the lock of the register's
// number counter ("co1" to "co9") and "mc", the takings register lines and, for new takings, the
// number counter raised to the number posted. A refusal says why; a failed write rolls
// everything back and is reported once. Either way nothing is written and the window keeps the
// takings. The chart, the counters and the VAT codes must be open.

// Where one window reports its calls.
struct TakingsPositions {
    DocumentPositions document;
    int numberRead = 0;            // the proposal of the number
    CounterPositions numberRaise;  // the number counter raised after a posting
};

// The question when the number typed was registered meanwhile in the same register.
inline const QString TakingsNumberTakenQuestion = QStringLiteral(
    "Un'altra registrazione è stata nel frattempo effettuata con il numero di documento inserito. Si vuole effettuare la "
    "registrazione con il primo numero successivo disponibile ?");

// Posts new takings. When the register holds their number, the user may take the first free one
// above it, which `draft` (header, entry and register key) then carries; the number counter is
// raised to it. `numberReserved` tells whether the number was settled (false: refused there).
[[nodiscard]] std::optional<PostedEntry> PostTakings(DocumentDraft& draft, const TakingsPositions& positions,
                                                     bool* numberReserved = nullptr);

// Takes `old` off the books (its lines reversed and deleted, every register line under its
// register and number deleted) and posts `corrected` under new numbers, in one unit; the number is
// checked as a new one's, its own being free to it, and the counter stays as it is. Refused when
// another copy of the program changed or removed the entry since it was loaded.
[[nodiscard]] std::optional<PostedEntry> ReplaceTakings(const LoadedDocument& old, DocumentDraft& corrected,
                                                        const TakingsPositions& positions, bool* numberReserved = nullptr);

// Takes `old` off the books as ReplaceTakings does. True when it was removed.
[[nodiscard]] bool RemoveTakings(const LoadedDocument& old, const TakingsPositions& positions);

// Reads the takings of entry `entryNumber` (its first line is the takings account's), their rows
// as LoadDocument reads a document's, from the takings register. Nothing when the entry has no
// line.
std::optional<LoadedDocument> LoadTakings(const QString& entryNumber, const TakingsPositions& positions);
