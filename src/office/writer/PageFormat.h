#pragma once

#include "core/richtext/RichTextUnits.h"

#include <QString>

#include <array>
#include <span>

// The page-format dialog's paper sizes and checks, the preview's pairs of pages and the table
// dialog's numbers. Lengths in twips; texts in centimetres (567 twips to the centimetre).

struct PaperSize {
    const char* name;
    int width;
    int height;
};

// "A4", "A5", "B5", "Lettera", "Legale", in the order of the dialog's list; "Personalizzato" follows.
std::span<const PaperSize> PaperSizes();
inline constexpr int CustomPaperIndex = 5;
inline constexpr const char* CustomPaperName = "Personalizzato";

// The first size whose width and height both lie within 4 twips of the given ones, else
// CustomPaperIndex.
int RecognisePaperSize(int width, int height);

// The six texts of the dialog, in centimetres.
struct PageTexts {
    QString left, top, right, bottom, width, height;
};

PageTexts PageTextsOf(const PageTwips& page);
PageTwips PageOfTexts(const PageTexts& texts);

// The values a page may take: a width above 0 whose double is at most 32767, a height above 0 and at
// most 32767, each margin above 0 and at most the width (left, right) or height (top, bottom).
bool ValidatePageValues(const PageTexts& texts);

// The highest pair of pages the preview shows (pages 2v + 1 and 2v + 2 for the pair v): every
// pair that holds a page, and no pair beyond.
int LastPreviewPair(int pageCount);

// "Pagina  1 - 2" for the pair 0.
QString PreviewPairLabel(int pair);

// The preview's scale in percent: the page fitted into a box (both in twips), each ratio rounded to
// the nearest whole number, halves to the even one; the smaller of the two.
int PreviewScalePercent(double boxWidth, double boxHeight, int pageWidth, int pageHeight);

// The table dialog: the rows (2 to 100) and columns (2 to 20) its lists offer; a typed text that is
// not a number, or one beyond the lists, is brought within them.
inline constexpr int FewestTableRows = 2, MostTableRows = 100, FewestTableColumns = 2, MostTableColumns = 20;
int TableRowsOfText(const QString& text);
int TableColumnsOfText(const QString& text);
