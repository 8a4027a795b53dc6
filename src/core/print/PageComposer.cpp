#include "core/print/PageComposer.h"

void PageComposer::start(const PageSetup& setup, const PrintFont& font)
{
    // The last document's text and pages keep their room: a report of a year of lines, printed
    // again, writes into memory the program holds already instead of asking the system for it anew.
    m_document.fonts.clear();
    m_document.pictures.clear();
    m_document.pages.clear();
    m_document.lineTexts.resize(0);  // unlike clear(), keeps the room
    m_document.setup = setup;
    setFont(font);
    newPage();
}

void PageComposer::setFont(const PrintFont& font)
{
    m_font = fontIndex(font);
    m_metrics = MeasurePrintFont(font);
}

void PageComposer::appendLine(const QString& text)
{
    const PageSetup& setup = m_document.setup;
    const bool pageHasLines = !m_document.pages.back().lines.empty();
    if (pageHasLines && !fits(1))
        newPage();
    m_document.pages.back().lines.push_back(
        PageLine{setup.leftMargin, m_top + m_metrics.ascent, m_document.lineTexts.size(), int(text.size()), m_font});
    m_document.lineTexts += text;
    m_top += m_metrics.lineSpacing;
}

bool PageComposer::fits(int lines) const
{
    // Added line by line, as appendLine moves down, so that both agree to the last bit.
    double top = m_top;
    for (int i = 0; i < lines; ++i)
        top += m_metrics.lineSpacing;
    return top <= m_document.setup.height() - m_document.setup.bottomMargin;
}

void PageComposer::newPage()
{
    // A page of a report holds as many lines as the one before: its room is taken at once.
    const std::size_t linesBefore = m_document.pages.empty() ? 0 : m_document.pages.back().lines.size();
    m_document.pages.emplace_back().lines.reserve(linesBefore);
    m_top = m_document.setup.topMargin;
}
