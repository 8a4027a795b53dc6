#pragma once

#include "core/print/PageDocument.h"
#include "core/richtext/RichTextUnits.h"

#include <vector>

class QTextDocument;

// The pages of a word-processor document as the page model holds them: laid out on its own paper
// between its own margins (twips), however the window shows it. The document itself is not touched.
PageDocument ComposeWriterPages(const QTextDocument& document, const PageTwips& page);
// The same on a copy made for it, which the layout for paper changes.
PageDocument ComposeWriterPagesOfCopy(QTextDocument& copy, const PageTwips& page);

// The pages sent for `copies` copies of the pages `from` to `to` (within 1 and `pageCount`), copy
// after copy: 3 copies of pages 2 to 3 are 2, 3, 2, 3, 2, 3. Empty when the range holds no page.
std::vector<int> PrintedPageOrder(int copies, int from, int to, int pageCount);

// A document of the chosen pages of `pages`, in that order, each on a sheet of its own.
PageDocument SelectPages(const PageDocument& pages, const std::vector<int>& order);
