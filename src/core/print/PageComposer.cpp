#include "core/print/PageComposer.h"

void PageComposer::start(const PageSetup& setup, const PrintFont& font)
{
    m_document = PageDocument{};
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
    if (pageHasLines && m_top + m_metrics.lineSpacing > setup.height() - setup.bottomMargin)
        newPage();
    m_document.pages.back().lines.push_back(
        PageLine{setup.leftMargin, m_top + m_metrics.ascent, m_document.lineTexts.size(), int(text.size()), m_font});
    m_document.lineTexts += text;
    m_top += m_metrics.lineSpacing;
}

void PageComposer::newPage()
{
    m_document.pages.emplace_back();
    m_top = m_document.setup.topMargin;
}
