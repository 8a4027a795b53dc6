#pragma once

class PageComposer;
class QTextDocument;

// Places a rich-text document on the composer's pages, in the page area of its set-up (the left margin
// on both sides, the top margin at the top and, with at least the printers' dead band, at the bottom),
// from the current position on and over as many pages as it needs. A paragraph that asks for a new page
// starts one. Each line becomes runs of formatted text and pictures, drawn in the fonts the layout
// measured. The document is laid out again for the page width.
void PlaceRichText(PageComposer& composer, QTextDocument& document);
