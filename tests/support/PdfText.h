#pragma once

#include "core/print/PageDocument.h"

#include <QString>
#include <QStringList>
#include <vector>

// Fixed-pitch print fonts (Courier New and its metric twin) advance 0.6 em: the pitch of a
// document's lines in points, from the size of its first line's font (which the print control
// reduces when the report's lines are wider than the page).
double PdfTextPitch(const PageDocument& document);

// The text of each page of a PDF file as pdftotext lays it out, one character per `pitch` points
// from the paper's left edge, with trailing blanks and trailing empty lines removed.
std::vector<QStringList> PdfPages(const QString& path, double pitch);

// The lines of a page without the empty ones.
QStringList WithoutBlankLines(QStringList lines);

// The lines as paper shows them, for comparing a PDF page with the page model: without trailing
// blanks and without empty lines, joined by line breaks.
QString ShownOnPaper(QStringList lines);

// The page model's lines of page `page` as they stand on paper: behind the left margin, in blanks
// of the document's pitch.
QStringList OnPaper(const PageDocument& document, int page);
