#pragma once

#include "core/richtext/RichTextUnits.h"

#include <QString>

class QTextDocument;
struct AccountRecord;

// Printing a word-processor document with the data of a recipient in its merge fields. The merge is
// made on a copy of the document, so that the document keeps its tokens whatever happens to the print.

// "Stampa": the print dialog of the printer port (copies, pages 1 to the page count), then the pages
// chosen with the eight tokens filled from the account named `recipient`, copy after copy, each page
// on a sheet of its own; copies the printer does not make are sent again. False when the dialog was
// cancelled or the pages did not get to the printer.
bool PrintWriterDocument(const QTextDocument& document, const PageTwips& page, const QString& recipient);

// One circular letter: every page once on the current printer, without a dialog, with the six
// tokens of the name and address filled from the account (the tokens as they stand without one).
// A print job of its own; false when it did not get there.
bool PrintCircularLetter(const QTextDocument& document, const PageTwips& page, const AccountRecord* account);
