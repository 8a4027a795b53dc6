#pragma once

#include "core/richtext/RichTextUnits.h"

#include <QByteArray>

class QTextDocument;

// The document as RTF in 7-bit text: characters of Windows-1252 as \'hh, all others as \uN. The page
// values above 0 are written as the document's paper size and margins. Other programs open the result;
// the reader of this program reads it back with the same text, formatting, tables, pictures and fields.
QByteArray WriteRtf(const QTextDocument& document, const PageTwips& page = {});
