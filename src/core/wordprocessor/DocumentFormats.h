#pragma once

#include <QString>

// Format codes of the word processor's text control.
namespace DocumentFormat {
constexpr int PlainText = 1;
constexpr int OwnDocument = 3;  // the control's own format, inside a zpw file
constexpr int Html = 4;
constexpr int Rtf = 5;
} // namespace DocumentFormat

// The format a file is opened in, chosen by the end of its name in any case: "ZPW" the own document,
// "RTF", "HTM" or "HTML", anything else plain text.
int OpenFormatOfName(const QString& path);

// The format a file is saved in, chosen by the end of its name in any case: "RTF", "HTM" or "HTML",
// "TXT" plain text, anything else (".doc" too) the own document.
int SaveFormatOfName(const QString& path);
