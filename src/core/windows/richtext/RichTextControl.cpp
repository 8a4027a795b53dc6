/*
 * Wraps the text at the width its page leaves between the margins, and again whenever the page
 * changes.
 */
#include "core/windows/richtext/RichTextControl.h"

#include "core/windows/look/Twips.h"

#include <algorithm>

namespace {

// The narrowest text area shown, whatever the page says.
constexpr int MinimumTextPixels = 80;

} // namespace

RichTextControl::RichTextControl(QWidget* parent) : QTextEdit(parent), m_control(*document(), this)
{
    setAcceptRichText(true);
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    connect(&m_control, &TextControlDocument::pageChanged, this, &RichTextControl::fitToPage);
    // The signal reports only later changes, so the initial page is applied here.
    fitToPage();
}

void RichTextControl::fitToPage()
{
    const PageTwips& page = m_control.page();
    const double text = static_cast<double>(page.width) - page.marginLeft - page.marginRight;
    // Margins that use up the page's width would give zero or less; the minimum keeps the text
    // area usable.
    setLineWrapColumnOrWidth(std::max(TwipsToPixelsX(text), MinimumTextPixels));
}
