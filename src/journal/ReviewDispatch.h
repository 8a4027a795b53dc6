#pragma once

#include <QString>
#include "core/records/JournalRecords.h"

#include <cstdint>
#include <optional>

// What the journal review does with the entry of a chosen line, by the kind (member 13) and origin
// (member 15) of the entry's first line.
struct ReviewAction {
    enum Kind {
        RevisionWindow,          // the entry's revision window, shown modally
        CancelYearEnd,           // CancelYearEndEntry(kind)
        CancelDeferredVat,       // CancelDeferredVatCollection
        MadeByDocumentIssuing,   // origin 1: refused
        None,                    // no action
    };
    Kind kind = None;
    QString window;  // the revision window's name
};

ReviewAction ReviewActionFor(const QString& kind, std::int16_t origin);

// The first line of an entry by index 8 of the journal (opened and closed here; the lookup is not
// reported); nothing when the entry has no line any more.
std::optional<JournalLineRecord> FindEntryFirstLine(const QString& entryNumber);
