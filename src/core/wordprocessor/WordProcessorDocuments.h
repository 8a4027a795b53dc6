#pragma once

#include "core/richtext/RichTextUnits.h"

#include <QString>

class TextControlDocument;

// The path of the document last loaded; the save dialog proposes it. Loading sets it, saving never.
inline QString CurrentDocumentPath;
// The page of the last version-23 own document loaded (and the page-format dialog's transfer area).
inline PageTwips PageLayout;

// What the document procedures use of the word-processor window: its text control, its caption and
// its file dialog, which keeps the filter chosen last.
class WordProcessorWindowPort {
public:
    virtual ~WordProcessorWindowPort() = default;
    virtual TextControlDocument& textControl() = 0;
    virtual void setCaption(const QString& caption) = 0;

    int fileDialogFilter = 1;
};

// Loads the file into the window's text control in a format (DocumentFormat) and makes it the current
// document, with the caption "ZelpaWrite (" path ")". A failure says why and changes nothing: neither
// text, page, current document nor caption.
bool LoadWordProcessorFile(WordProcessorWindowPort& window, const QString& path, int format);

// Tells the user that an RTF file, loaded without its closing braces, may be missing its end.
void SayTheEndMayBeMissing(const QString& path);

// Asks for a file when `path` is empty (a cancelled dialog loads nothing), drops double quotes that
// stand at both ends of the path, and loads the file in the format its name gives.
void OpenWordProcessorDocument(WordProcessorWindowPort& window, QString& path);

// The path chosen in the save dialog, which proposes the current document; "" when cancelled.
QString AskWordProcessorSaveFileName(WordProcessorWindowPort& window);

// Saves the window's text control to `path` in the format its name gives (SaveFormatOfName); RTF and
// HTML keep the control's page. On success the caption becomes "ZelpaWrite (" path ")"; the current
// document stays the one last loaded. A failure says why and is false.
bool SaveWordProcessorFile(WordProcessorWindowPort& window, const QString& path);
