#pragma once

#include "core/richtext/RtfReader.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QTextDocument;

// The word processor's documents as bytes of each format, and back. Pictures travel inside RTF and,
// as data links, inside HTML; page size and margins inside RTF and in a style block of the HTML.

// Reading fails (and leaves the document as it was) for RTF that is not RTF; text and HTML always read,
// whole. Text is UTF-8, or Windows-1252 when it is not valid UTF-8.
std::optional<RtfRead> ReadDocumentBytes(const QByteArray& bytes, int format, QTextDocument& document);

// The document in a format; page values above 0 are written where the format keeps them.
QByteArray DocumentBytes(const QTextDocument& document, int format, const PageTwips& page);

// The page size and margins in the "@page" rule of an HTML text, in twips (0 where none is given).
PageTwips HtmlPage(const QString& html);
