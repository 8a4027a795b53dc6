#pragma once

#include "core/richtext/RichTextUnits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

class QTextDocument;

// True when the bytes start as an RTF document does ("{\rtf", after blanks or a byte-order mark).
bool IsRtf(QByteArrayView bytes);

// Replaces the document's content with the RTF text and returns the page size and margins it gives.
// Bytes that are not RTF leave the document as it was and give no result. The reader works through
// the input in one pass without recursion; nesting, numbers and pictures are bounded, so that no input
// makes it crash or hang. Unknown control words and destinations are skipped.
std::optional<PageTwips> ReadRtf(QByteArrayView rtf, QTextDocument& document);

// The plain text of an RTF text (paragraphs separated by line feeds); empty when it is not RTF.
QString PlainTextOfRtf(QByteArrayView rtf);

// The bytes of an RTF text held in a string: characters outside 7-bit ASCII become the Windows-1252
// bytes an RTF reader expects, or \u escapes.
QByteArray RtfBytes(const QString& rtf);
