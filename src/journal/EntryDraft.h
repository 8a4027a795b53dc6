#pragma once

#include "core/counters/AskedOutsideHold.h"
#include "core/counters/Counters.h"
#include "core/money/Money.h"
#include "core/posting/AccountPosting.h"
#include "core/records/JournalRecords.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// An entry as a window hands it to the journal posting engine: plain values, nothing read from
// the window's controls while the entry is written.

// One journal line: the account as the user named it (found by name in the chart when the entry
// is posted), the line's own words added to the entry's description, debit and credit.
struct EntryDraftLine {
    QString accountName;
    QString description;
    Money debit;
    Money credit;
    // The document the line's open item names (member 10 after the account code), when it is not
    // the entry's own, as a credit note's party line names the invoice it credits: "dd/mm/yyyy"
    // and up to six digits. Empty: the entry's own document.
    QString referredDate{};
    QString referredNumber{};
    // The account's code when the caller knows it already (found under the posting lock): the
    // account is then not looked up by name. Empty: found by `accountName`.
    QString accountCode{};
    // Written to the journal but not posted to the balances: the balance-sheet line of an opening
    // entry, whose amount the account's opening balance holds already.
    bool writtenNotPosted = false;
    // Member 10 stays empty: a closing line names no open item.
    bool withoutOpenItem = false;
};

struct EntryDraft {
    QString registrationDate;   // "dd/mm/yyyy"
    QString documentNumber;     // up to six digits, empty for none
    QString documentDate;       // "dd/mm/yyyy"
    QString protocol;           // member 4 of the lines: the VAT protocol, empty for generic entries
    QString description;        // each line's description follows it after one blank ...
    bool linesAddWords = true;  // ... or, false, every line carries the entry's description alone
    QString kind = QStringLiteral("mg");
    std::int16_t origin = 0;
    QString vatRegister;        // member 14 of the lines, empty for generic entries
    // Member 12 of the lines follows the registration date with this in place of the document
    // number ("99999" on payments); empty: the document number.
    QString journalBookNumber;
    std::vector<EntryDraftLine> lines;
    // The typed rows kept with the entry so that its revision window can show it again: members
    // 2 to 5 of each; the engine fills in the entry number.
    std::vector<EntryRowRecord> rows;
};

// What a posting wrote: the entry number and the keys of its lines and rows, in order.
struct PostedEntry {
    QString entryNumber;
    std::vector<QString> lineKeys;
    std::vector<QString> rowKeys;
};

// An entry as it was read from the archives: its lines (by index 8 of "mc") and typed rows (by
// index 1 of "tt") with their keys. A replacement or removal is refused when the lines are no
// longer exactly these.
struct LoadedEntry {
    QString entryNumber;
    std::vector<std::pair<QString, JournalLineRecord>> lines;
    std::vector<std::pair<QString, EntryRowRecord>> rows;
};

// Where one window reports the archive calls of its postings, loads and removals.
struct JournalPostingPositions {
    int entryNumberRead = 0;        // the first read of the counter "mc"
    CounterPositions lineCounter;   // "mc" advanced for each line
    int accountLookup = 0;          // an account found by name
    int lineInsert = 0;
    CounterPositions rowCounter;    // "dati" advanced for each typed row
    int rowInsert = 0;
    int unlock = 0;                 // the release of "mc"
    int commit = 0;                 // the end of the unit of work
    int firstLineRead = 0;          // loading: the entry's first line
    int firstAccountRead = 0;       // removal: the account of the first line, then of the others
    int accountRead = 0;
    int firstLineDelete = 0;        // removal: the first line deleted, then the others
    int lineDelete = 0;
    // removal: the balances a line's amounts are taken back from, first line then the others
    AccountPostingSites firstReversal{}, reversal{};
};

// What a document adds to the engine's work, each run inside the posting's unit of work and
// under the posting lock; each returns false (having said why, or reported the archive call) to
// refuse or undo the whole posting.
struct EntryPostingSteps {
    // The counter of the document's register ("prot1" to "prot9", "co1" to "co9"), locked before
    // "mc" for the whole posting, so that a number checked free under it stays free until the
    // entry is written; empty for none.
    QString registerCounter;
    // Before the first write: a test that must see the archives as no other copy can change them
    // meanwhile (a month closed for good). It may show its message directly; it asks nothing.
    std::function<bool()> checkUnderLock;
    // After `checkUnderLock`: what the posting must ask its user before it goes on (a number another
    // copy registered meanwhile), or a refusal, on the archives as they are under the lock. Nothing
    // is asked under the lock: the engine lets it go, asks, takes it again and runs both checks
    // again, for as long as there is something to ask (AskOutsideHold).
    std::function<WorkCheck()> questionUnderLock;
    // For an entry whose amounts are balances: its lines, made under the lock after
    // `checkUnderLock` from the balances as they stand, in place of the draft's own. Nothing
    // refuses the posting.
    std::function<std::optional<std::vector<EntryDraftLine>>()> linesUnderLock;
    // After the lines and rows: the records the document adds (register lines, due dates,
    // deferred VAT).
    std::function<bool(const PostedEntry&)> addRecords;
    // Before the old lines of a replacement or removal go: the records the document added.
    std::function<bool(const LoadedEntry&)> removeAddedRecords;
};
