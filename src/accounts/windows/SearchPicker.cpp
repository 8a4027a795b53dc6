/*
 * Sets up a picker window by its number, which decides the window's size, the lines it lists and
 * how a chosen line becomes the answer.
 */
#include "accounts/windows/SearchPicker.h"

#include "accounts/SearchPickers.h"

namespace {

struct PickerSize {
    TwipsRect client;
    TwipsRect list;
};

PickerSize sizeOf(int number)
{
    switch (number) {
    case 2:
    case 3: return {{0, 0, 7470, 2190}, {120, 120, 7215, 1920}};
    case 7: return {{0, 0, 7440, 2175}, {120, 120, 7215, 1920}};
    case 8: return {{0, 0, 7440, 2190}, {120, 120, 7215, 1920}};
    default: return {{0, 0, 4305, 2175}, {120, 120, 4095, 1920}};
    }
}

} // namespace

// The sizes are taken from the parameter because the base class is built before m_number has a
// value.
SearchPicker::SearchPicker(int number) : PickerWindow(sizeOf(number).client, sizeOf(number).list), m_number(number)
{
    // The agents' picker selects nothing.
    fill(SearchPickerLines(number, SearchPrefixText, SearchListLength()), number == 4 ? -1 : 0);
}

QString SearchPicker::answer(const QString& line)
{
    return SearchPickerAnswer(m_number, line);
}
