/*
 * Runs the font dialog for a text box's selection. The formats of the selected fragments are
 * reduced to one value per attribute, the dialog starts from these values, and a confirmed choice
 * is merged back into the selection. An attribute on which the fragments disagree falls back to
 * dialogMemory, which a confirmed dialog replaces and a cancelled one leaves alone. Colours pass
 * through the dialog as one integer, so colourNumber and colourOf must stay inverse to each other.
 */
#include "core/windows/richtext/SelectionFontDialog.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <optional>
#include <vector>

namespace {

// What the program's font dialog held when it last closed.
FontChoice dialogMemory{{QStringLiteral("Arial"), 10, false, false, false, false}, 0};

// Red sits in the lowest byte, then green, then blue: (200, 0, 0) gives 200 and (0, 110, 0) gives
// 256 * 110 = 28160. Alpha is dropped.
int colourNumber(const QColor& colour)
{
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

// Undoes colourNumber: 28160 >> 8 is 110, so green comes back as 110. Bits above the lowest 24 are
// ignored.
QColor colourOf(int number)
{
    return QColor(number & 0xff, (number >> 8) & 0xff, (number >> 16) & 0xff);
}

// The character formats the selection covers, each once per fragment.
std::vector<QTextCharFormat> selectedFormats(const QTextCursor& cursor)
{
    if (!cursor.hasSelection())
        return {cursor.charFormat()};
    std::vector<QTextCharFormat> formats;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (QTextBlock block = cursor.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Overlap of half-open ranges: for a selection from 5 to 10, a fragment at 0 of length
            // 5 ends where the selection starts and stays out, while one at 9 counts.
            if (fragment.position() + fragment.length() > start && fragment.position() < end)
                formats.push_back(fragment.charFormat());
        }
    }
    // A selection can cover no fragment at all, for example when it spans only empty paragraphs.
    // The fallback keeps the list non-empty, which shared needs for front().
    if (formats.empty())
        formats.push_back(cursor.charFormat());
    return formats;
}

// Gives a value only when every format agrees with the first. The list must not be empty, and T is
// named at the call because it cannot be deduced from the arguments.
template <class T, class Get>
std::optional<T> shared(const std::vector<QTextCharFormat>& formats, Get get)
{
    const T first = get(formats.front());
    for (const QTextCharFormat& format : formats) {
        if (get(format) != first)
            return std::nullopt;
    }
    return first;
}

} // namespace

FontChoice SelectionFontPreset(const QTextCursor& cursor, const FontChoice& previous)
{
    const std::vector<QTextCharFormat> formats = selectedFormats(cursor);
    FontChoice preset = previous;
    // An empty optional leaves the value copied from previous in place.
    const auto take = [](auto& into, const auto& value) {
        if (value)
            into = *value;
    };
    take(preset.font.name, shared<QString>(formats, [](const QTextCharFormat& f) { return f.font().family(); }));
    // pointSizeF is -1 for a font sized in pixels; such text counts as 10 points.
    take(preset.font.pointSize, shared<double>(formats, [](const QTextCharFormat& f) {
             return f.font().pointSizeF() > 0 ? f.font().pointSizeF() : 10.0;
         }));
    take(preset.font.bold, shared<bool>(formats, [](const QTextCharFormat& f) { return f.font().bold(); }));
    take(preset.font.italic, shared<bool>(formats, [](const QTextCharFormat& f) { return f.font().italic(); }));
    take(preset.font.strikeout, shared<bool>(formats, [](const QTextCharFormat& f) { return f.font().strikeOut(); }));
    take(preset.font.underline, shared<bool>(formats, [](const QTextCharFormat& f) { return f.font().underline(); }));
    // Text without a foreground of its own counts as 0, black, so it agrees with text explicitly
    // coloured black.
    take(preset.colour, shared<int>(formats, [](const QTextCharFormat& f) {
             return f.hasProperty(QTextFormat::ForegroundBrush) ? colourNumber(f.foreground().color()) : 0;
         }));
    return preset;
}

// Values that are off are set as well, because a merge leaves alone what the format does not
// mention: without an explicit Normal weight, bold text would stay bold.
QTextCharFormat FontChoiceFormat(const FontChoice& choice)
{
    QTextCharFormat format;
    format.setFontFamilies({choice.font.name});
    format.setFontPointSize(choice.font.pointSize);
    format.setFontWeight(choice.font.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(choice.font.italic);
    format.setFontUnderline(choice.font.underline);
    format.setFontStrikeOut(choice.font.strikeout);
    format.setForeground(colourOf(choice.colour));
    return format;
}

bool ChooseSelectionFont(QTextEdit* box)
{
    const FontChoice preset = SelectionFontPreset(box->textCursor(), dialogMemory);
    const std::optional<FontChoice> chosen = CurrentSystemDialogs().chooseFont(preset);
    if (!chosen)
        return false;
    dialogMemory = *chosen;
    // With a selection the merge changes the selected text; without one it sets the format of what
    // is typed next.
    box->mergeCurrentCharFormat(FontChoiceFormat(*chosen));
    return true;
}
