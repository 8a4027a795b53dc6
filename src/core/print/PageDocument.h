#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

// Paper, orientation and margins of a document, in points (1/72 inch). The paper is A4 unless a
// document sets its own size.
struct PageSetup {
    bool landscape = false;
    double topMargin = 0;
    double leftMargin = 0;
    // The reports fill a page with many lines, so the bottom margin is only the printers' usual dead band.
    double bottomMargin = 14.17;  // 5 mm
    double paperWidth = PaperWidth;
    double paperHeight = PaperHeight;
    int paperSizeCode = 0;  // 256: a size of the user's own; 0: none set
    // A page of its own four margins (a word-processor document): rich text lies between the left
    // and the right margin and above the bottom one. Otherwise the left margin stands on both sides.
    bool ownMargins = false;
    double rightMargin = 0;

    double width() const { return landscape ? paperHeight : paperWidth; }
    double height() const { return landscape ? paperWidth : paperHeight; }
    bool isA4() const { return paperWidth == PaperWidth && paperHeight == PaperHeight; }
    // The room for text across the page, between the left and the right margin.
    double textWidth() const { return std::max(width() - leftMargin - (ownMargins ? rightMargin : leftMargin), 72.0); }

    static constexpr double PaperWidth = 595.276;
    static constexpr double PaperHeight = 841.89;
};

// A font as the document names it; the family is resolved to an installed one when drawn.
struct PrintFont {
    QString name;
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const PrintFont&) const = default;
};

// One line of text placed on a page: left edge and baseline in points from the paper's corner. Its
// text lies in the document's line texts (PageDocument::lineText), so a report of many thousand
// lines keeps them in one block instead of a text of its own for each.
struct PageLine {
    double x = 0;
    double baseline = 0;
    qsizetype textStart = 0;  // into PageDocument::lineTexts
    int textLength = 0;
    int font = 0;  // index into PageDocument::fonts
};

// A rectangle filled with one colour, in points from the paper's corner (cell fills of sheets).
struct PageBox {
    QRectF rect;
    QColor colour;
};

// A straight line between two points, `width` points thick (grids and cell borders of sheets).
struct PageRule {
    QPointF from;
    QPointF to;
    double width = 0.5;
    QColor colour = Qt::black;
    bool dotted = false;
};

// The font of a boxed text.
using PageTextFont = PrintFont;

// A text drawn inside a rectangle with its own font, colour and alignment (Qt::Alignment flags),
// cut off at the rectangle's edges: the cells of a sheet.
struct PageBoxedText {
    QRectF rect;
    QString text;
    PageTextFont font;
    QColor colour = Qt::black;
    int alignment = 0;
};

// A piece of formatted text on a line of rich text: left edge, baseline and advance in points, its
// own font, colour and highlight (a fully transparent highlight is none).
struct PageTextRun {
    double x = 0;
    double baseline = 0;
    double width = 0;
    double ascent = 0;
    double descent = 0;
    int font = 0;  // index into PageDocument::fonts
    QRgb colour = 0xff000000;
    QRgb highlight = 0;
    QString text;
};

// A picture placed on a page, its rectangle in points.
struct PagePicture {
    QRectF rect;
    int picture = 0;  // index into PageDocument::pictures
};

// Boxes are drawn first, rules over them, then boxed texts and lines, then pictures and runs of rich text.
struct Page {
    std::vector<PageLine> lines;
    std::vector<PageBox> boxes;
    std::vector<PageRule> rules;
    std::vector<PageBoxedText> boxedTexts;
    std::vector<PageTextRun> runs;
    std::vector<PagePicture> pictures;
};

// The pages of a document as the print control composed them.
struct PageDocument {
    PageSetup setup;
    std::vector<PrintFont> fonts;
    std::vector<QImage> pictures;
    std::vector<Page> pages;
    QString lineTexts;  // the texts of all the pages' lines, one after another

    QStringView lineText(const PageLine& line) const { return QStringView(lineTexts).mid(line.textStart, line.textLength); }
    int pageCount() const { return static_cast<int>(pages.size()); }
    // The index of the font in `fonts`, adding it when it is new.
    int fontIndex(const PrintFont& font);
    // The text of each line of page `page` (counted from 1), top to bottom, then the text of each
    // boxed text in the order it was placed. The runs of rich text that share a baseline make one line,
    // in order from the left, a blank standing for each gap between them.
    QStringList pageText(int page) const;
};
