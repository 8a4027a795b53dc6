#pragma once

#include "core/richtext/RichTextUnits.h"

#include <QString>

class TextControlDocument;

// The word processor's own document file (".zpw"): a version number, for version 23 the page in
// twips, then the text control's document (RTF). All numbers are signed 32-bit, least significant
// byte first.
constexpr qint32 OwnDocumentVersion = 23;
constexpr qint32 OlderOwnDocumentVersion = 20;  // no page: the page of older documents applies

// The page of older own documents: A4 with margins of one inch.
constexpr PageTwips OlderDocumentPage{1440, 1440, 1440, 1440, 16837, 11906};

struct OwnDocumentHeader {
    enum class Status {
        Read,
        CannotOpen,  // missing or unreadable
        WrongType,   // a version other than 20 and 23 (an empty file reads as version 0)
        Cut,         // version 23 with its page cut short
        Damaged,     // version 23 with page values no page has (below 0 or past MaxPageTwips)
    };
    Status status = Status::CannotOpen;
    qint32 version = 0;
    PageTwips page = OlderDocumentPage;
    qint64 dataOffset = 0;  // where the text control's document starts
};

// Reads the header, opening the file read-only: a missing file is reported and never created.
OwnDocumentHeader ReadOwnDocumentHeader(const QString& path);

// Writes version 23, the control's page and its document. The whole file is replaced through a
// temporary file, so no byte of a longer old file remains and a failed write leaves the old file.
bool WriteOwnDocumentFile(const QString& path, const TextControlDocument& control);
