#pragma once

#include "core/print/PageDocument.h"

class QPainter;
class QPagedPaintDevice;
class QPageLayout;

// Draws page `page` (counted from 1) with the painter, one point being 1/72 inch of the painter's
// device; a transform already on the painter (the preview's zoom) applies on top.
void PaintPage(QPainter& painter, const PageDocument& document, int page);

// The paper of the document, with no margins of its own: the page model places every line itself.
QPageLayout DocumentPageLayout(const PageDocument& document);

// Draws every page on a printer or PDF writer; false when the device cannot be painted on.
bool PaintDocument(const PageDocument& document, QPagedPaintDevice& device);

// Writes the document as a PDF file; false when the file cannot be written.
bool WriteDocumentPdf(const PageDocument& document, const QString& path);
