#pragma once

#include "core/print/PageDocument.h"

#include <QString>
#include <QStringList>
#include <vector>

// Fixed-pitch print fonts (Courier New and its metric twin) advance 0.6 em: 6 points at 10 points.
constexpr double PdfTextPitch = 6.0;

// The text of each page of a PDF file as pdftotext lays it out, one character per PdfTextPitch
// points from the paper's left edge, with trailing blanks and trailing empty lines removed.
std::vector<QStringList> PdfPages(const QString& path);

// The lines of a page without the empty ones.
QStringList WithoutBlankLines(QStringList lines);

// The page model's lines of page `page` as they stand on paper: behind the left margin, in blanks.
QStringList OnPaper(const PageDocument& document, int page);
