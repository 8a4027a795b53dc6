#pragma once

#include <QString>
#include <QStringList>

// Prints rich text (RTF) straight to the printer through the preview window's print control, with
// the print settings' margins, orientation and font: first the heading lines in bold (none for an
// empty list), then the formatted text.
void PrintRichTextStraight(const QStringList& boldHeading, const QString& rtf);
