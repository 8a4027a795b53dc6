#pragma once

#include "core/print/PageDocument.h"

#include <QByteArray>
#include <QString>
#include <array>

// A sheet of adhesive labels: columns and rows of labels of one size touching each other from the
// left and top margins, on a paper of a chosen height, with the labels' font, the alignment of their
// text and five lines of free text. Lengths in millimetres.
struct LabelLayout {
    // Paper codes; 0: no paper chosen (a layout file with another code).
    enum Paper { NoPaper = 0, A4 = 1, Inches11 = 2, Inches12 = 3, CustomHeight = 4 };

    int paper = A4;
    int customHeight = 0;  // whole millimetres, for CustomHeight
    int columns = 0;
    int rows = 0;
    double width = 0;  // one decimal
    double height = 0;
    double leftMargin = 0;
    double topMargin = 0;
    PrintFont font{QStringLiteral("Courier New"), 10};
    int alignment = 6;  // PageTable's alignment codes; 6: middle left
    std::array<QString, 5> lines;
};

// The free text of every label: the five lines joined by carriage returns.
QString FreeLabelText(const LabelLayout& layout);

// How the label window names the font: its name, a blank and the size with a blank for its sign
// ("Courier New  10").
QString LabelFontCaption(const PrintFont& font);

// The layout file (".eti"): 20 lines ended by CR LF in Windows-1252.
QByteArray LabelLayoutBytes(const LabelLayout& layout);

// Reads a layout file's bytes into `layout` value by value in the file's order; a missing line or
// one that does not hold the value its place asks for ends the reading, and the values read until
// then stay set. True when all twenty lines were read.
bool ReadLabelLayoutBytes(const QByteArray& bytes, LabelLayout& layout);
