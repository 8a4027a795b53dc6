/*
 * Chooses the review action for an entry from its kind and origin, and fetches an entry's first
 * line. ReviewActionFor uses no archive: its tests run in order and the first match decides.
 * FindEntryFirstLine reads through the shared journal buffer and hands back a copy.
 */
#include "journal/ReviewDispatch.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"

#include <array>

namespace {

// Kind, origin (-1: any but 1) and the revision window.
struct Revision {
    const char* kind;
    int origin;
    const char* window;
};
// "fv" has a row for each of two origins: with origin 3 it matches neither and ends with no
// action.
constexpr std::array<Revision, 9> Revisions{{{"mg", -1, "MCMG2"},
                                              {"fa", -1, "MCFA2"},
                                              {"ca", -1, "mcca2"},
                                              {"fv", 0, "mcfv2"},
                                              {"fv", 2, "mcfv52"},
                                              {"cv", -1, "mccv2"},
                                              {"if", 0, "MCIF2"},
                                              {"pf", -1, "MCPF2"},
                                              {"co", -1, "mcco2"}}};

} // namespace

ReviewAction ReviewActionFor(const QString& kind, std::int16_t origin)
{
    // Tested before the table, whose -1 rows would otherwise match origin 1 too.
    if (origin == 1)
        return {ReviewAction::MadeByDocumentIssuing, {}};
    for (const Revision& revision : Revisions) {
        if (kind == QLatin1String(revision.kind) && (revision.origin < 0 || revision.origin == origin))
            return {ReviewAction::RevisionWindow, QString::fromLatin1(revision.window)};
    }
    if (kind == QLatin1String("if") && origin == 2)
        return {ReviewAction::CancelDeferredVat, {}};
    if (kind == QLatin1String("ce") || kind == QLatin1String("cp") || kind == QLatin1String("ap"))
        return {ReviewAction::CancelYearEnd, {}};
    return {};
}

std::optional<JournalLineRecord> FindEntryFirstLine(const QString& entryNumber)
{
    OpenJournalArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return std::nullopt;
    QString indexKey, key;
    JournalLineRecord& line = JournalArchive.Read;
    // The record's own number is compared too, so a hit on another entry counts as not found.
    const bool found = VmxGet(JournalArchive.Handle, 8, ReadMode::Equal, entryNumber, indexKey, key, line) == ArchiveStatus::Ok
        && line.EntryNumber == entryNumber;
    // Copied before the close because `line` refers to the shared buffer; without a match the copy
    // is dropped.
    const JournalLineRecord first = line;
    CloseJournalArchive();
    if (!found)
        return std::nullopt;
    return first;
}
