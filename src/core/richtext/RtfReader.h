#pragma once

#include "core/richtext/RichTextUnits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

class QTextDocument;

// True when the bytes start as an RTF document does ("{\rtf", after blanks or a byte-order mark).
bool IsRtf(QByteArrayView bytes);

// Groups nested deeper than this are skipped, with what they hold.
constexpr int RtfGroupDepthLimit = 200;

// Whether an RTF text held the whole document.
enum class RtfEnding {
    Whole,  // the document's group closed
    // The input ended after whole paragraphs, with groups still open: only closing braces are
    // missing, as some programs write their files.
    MissingClosingBraces,
    // Part of the document is not there: the input ended inside a paragraph, a table row, a field, a
    // picture or a header table, or cut an escape short, or groups nested past the limit were skipped.
    Incomplete,
};

struct RtfRead {
    PageTwips page;  // the page size and margins the text gives
    RtfEnding ending = RtfEnding::Whole;
};

// Replaces the document's content with the RTF text, as far as it can be read, and says how it
// ended. Bytes that are not RTF leave the document as it was and give no result. The reader works
// through the input in one pass without recursion; nesting, numbers and pictures are bounded, so that
// no input makes it crash or hang. Unknown control words and destinations are skipped.
std::optional<RtfRead> ReadRtf(QByteArrayView rtf, QTextDocument& document);

// The plain text of an RTF text (paragraphs separated by line feeds); empty when it is not RTF.
QString PlainTextOfRtf(QByteArrayView rtf);

// The bytes of an RTF text held in a string: characters outside 7-bit ASCII become the Windows-1252
// bytes an RTF reader expects, or \u escapes.
QByteArray RtfBytes(const QString& rtf);
