#pragma once

#include "core/print/PageDocument.h"
#include "core/print/PrintFonts.h"

// Lays lines out on pages top to bottom. A line that would pass the bottom margin starts a new page,
// so no text is ever drawn off the paper whatever the lines-per-page setting.
class PageComposer {
public:
    void start(const PageSetup& setup, const PrintFont& font);
    void setFont(const PrintFont& font);
    void appendLine(const QString& text);
    void newPage();
    // True when `lines` more lines fit on the current page above its bottom margin.
    bool fits(int lines) const;

    // The top of the next line on the current page, in points; rich text placed on the pages moves it.
    double position() const { return m_top; }
    void setPosition(double top) { m_top = top; }
    // The index of the font in the document's fonts, adding it when it is new.
    int fontIndex(const PrintFont& font) { return m_document.fontIndex(font); }

    const PageDocument& document() const { return m_document; }
    PageDocument& document() { return m_document; }

private:
    PageDocument m_document;
    int m_font = 0;
    PrintFontMetrics m_metrics;
    double m_top = 0;  // top of the next line on the current page
};
