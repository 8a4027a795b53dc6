/*
 * Posts, revises, cancels and reloads takings by handing the journal engine a set of steps that
 * keep the takings VAT register in line with the entry. New takings and revisions share one path,
 * post, where a loaded old document adds the removal of its register lines and frees its own key
 * for reuse. The number is settled during the posting, so the draft is changed in place and the
 * caller finds the final number in it.
 */
#include "documents/TakingsPosting.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "documents/ClosedMonths.h"
#include "documents/ReceiptsRegisterLines.h"
#include "journal/JournalPosting.h"

namespace {

using namespace ArchiveOperation;

// The register stays open from one operation to the next, as the journal does; it is open
// before the posting lock is taken.
bool registerOpen()
{
    // The status is shared by the archive calls, so it must be read right after this one.
    KeepArchiveOpen(ArchiveDefs::ReceiptsVatRegister);
    return LastArchiveStatus == ArchiveStatus::Ok;
}

// After the reservation, under the lock: the entry and its register lines carry the number
// reserved.
void carryNumber(DocumentDraft& draft, bool* numberReserved)
{
    // The draft was built with the number as typed; the entry and the register key hold their own
    // copies, which must follow the header if the reservation changes it.
    draft.entry.documentNumber = draft.header.number;
    draft.registerKey = RegisterAndNumber(draft.header.vatRegister, draft.header.number);
    if (numberReserved)
        *numberReserved = true;
}

// The number of `draft` reserved under the lock of its register's counter. `own`: a revision's
// key, free to it.
RegisterNumberReservation reservation(DocumentDraft& draft, const TakingsPositions& positions, const QString& own, bool* numberReserved)
{
    // The reservation points into the draft and captures it and the positions by reference, so
    // both must outlive its use.
    RegisterNumberReservation r;
    r.counterPrefix = QStringLiteral("co");
    r.vatRegister = draft.header.vatRegister;
    r.number = &draft.header.number;
    r.carry = [&draft, numberReserved] { carryNumber(draft, numberReserved); };
    r.ownKey = own;
    // A null key marks new takings, and only these raise the register's counter. The test is for
    // null, not for empty.
    r.raiseCounter = own.isNull();
    r.raisePositions = positions.numberRaise;
    r.takenQuestion = TakingsNumberTakenQuestion;
    r.taken = [&positions](const QString& key) {
        return ReceiptsRegisterHolds(key, CallSite(Read, ArchiveDefs::ReceiptsVatRegister, positions.document.registerLines.insert));
    };
    return r;
}

std::optional<PostedEntry> post(DocumentDraft& draft, const TakingsPositions& positions, const LoadedDocument* old, bool* numberReserved)
{
    // Cleared before anything can fail, and set again only by carryNumber: after a failed posting
    // it tells the caller whether a number had been reserved.
    if (numberReserved)
        *numberReserved = false;
    if (!registerOpen())
        return std::nullopt;
    const RegisterNumberReservation reserve = reservation(draft, positions, old ? old->registerKey : QString(), numberReserved);
    EntryPostingSteps steps;
    if (old) {
        steps.removeAddedRecords = [&](const LoadedEntry&) {
            return RemoveReceiptsRegisterLines(old->registerKey, positions.document.registerLines);
        };
    }
    // The draft is read when the step runs, not here, so the register lines take the key that
    // carryNumber has set.
    steps.addRecords = [&](const PostedEntry&) { return AppendReceiptsRegisterLines(draft, positions.document.registerLines); };
    ReserveRegisterNumberInPosting(steps, reserve);
    // A revision touches two documents, the corrected one and the one it replaces, so the closed
    // months are checked for both headers.
    std::vector<DocumentHeader> documents{draft.header};
    if (old)
        documents.push_back(old->header);
    RefuseClosedMonths(steps, VatRegisterKind::Takings, std::move(documents), ClosedMonthUse::RegistrationByDocumentDate);
    return old ? ReplaceJournalEntry(old->entry, draft.entry, positions.document.journal, steps)
               : PostJournalEntry(draft.entry, positions.document.journal, steps);
}

} // namespace

std::optional<PostedEntry> PostTakings(DocumentDraft& draft, const TakingsPositions& positions, bool* numberReserved)
{
    return post(draft, positions, nullptr, numberReserved);
}

std::optional<PostedEntry> ReplaceTakings(const LoadedDocument& old, DocumentDraft& corrected, const TakingsPositions& positions,
                                          bool* numberReserved)
{
    return post(corrected, positions, &old, numberReserved);
}

// Cancelling reserves no number and adds no records: it needs just the removal step and the
// closed-month check on the old header.
bool RemoveTakings(const LoadedDocument& old, const TakingsPositions& positions)
{
    if (!registerOpen())
        return false;
    EntryPostingSteps steps;
    steps.removeAddedRecords = [&](const LoadedEntry&) { return RemoveReceiptsRegisterLines(old.registerKey, positions.document.registerLines); };
    RefuseClosedMonths(steps, VatRegisterKind::Takings, {old.header}, ClosedMonthUse::Cancellation);
    return RemoveJournalEntry(old.entry, positions.document.journal, steps);
}

std::optional<LoadedDocument> LoadTakings(const QString& entryNumber, const TakingsPositions& positions)
{
    auto loaded = LoadDocumentAsTyped(entryNumber, TakingsKind, positions.document);
    if (!loaded)
        return loaded;
    // The register must be open before its groups are read in the next statement.
    registerOpen();
    // Candidate rows go through the same MakeTakingsDraft that builds takings, so they are judged
    // by the journal and register lines they would really post.
    ChooseRowsShown(*loaded, TakingsKind, ReceiptsRegisterGroups(loaded->registerKey),
                    [&](const DocumentRows& rows) { return MakeTakingsDraft(loaded->header, rows); });
    return loaded;
}
