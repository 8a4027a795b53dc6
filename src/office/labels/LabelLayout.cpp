/*
 * Converts a label layout to the twenty text lines of its file and back, and builds the labels'
 * free text and the font caption. The writer formats each value to a line; the reader takes the
 * lines in the same order through small parsers, most of which return nothing for a line they do
 * not accept. Only the position of a line tells what it holds, so the order must change in both
 * together.
 */
#include "office/labels/LabelLayout.h"

#include "core/richtext/CodePages.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {

const QByteArray LineEnd = QByteArrayLiteral("\r\n");
// The largest font size a text keeps (as rich text does): larger is no size of a font.
constexpr double MaxFontPoints = 1638;

// A number as the layout file and the window write it: a blank in the place of the sign when it
// is not negative, the decimals after `point`, as many as read it back the same.
QString signedNumber(double value, QChar point)
{
    // The sign is added separately, so the digits are those of the magnitude: with a comma, 10.5
    // gives " 10,5" and -2 gives "-2".
    QString digits = QString::number(std::abs(value), 'f', QLocale::FloatingPointShortest);
    digits.replace(u'.', point);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

// A number between blanks, as a number is printed to a text file.
QString spacedNumber(double value)
{
    return signedNumber(value, u',') + u' ';
}

// The whole line must match before it is converted: blanks around the number are accepted, but not
// an empty line, a plus sign or an exponent. "10,5" and "10.5" both give 10.5 with `fraction`, and
// nothing without it.
std::optional<double> number(const QString& line, bool fraction)
{
    static const QRegularExpression whole(QStringLiteral("^\\s*-?\\d+\\s*$"));
    static const QRegularExpression decimal(QStringLiteral("^\\s*-?\\d+(?:[.,]\\d+)?\\s*$"));
    if (!(fraction ? decimal : whole).match(line).hasMatch())
        return std::nullopt;
    QString plain = line.trimmed();
    plain.replace(u',', u'.');
    return plain.toDouble();
}

std::optional<int> wholeNumber(const QString& line, int low, int high)
{
    // The range is tested while the value is still a double, so a number too long for an int is
    // refused before the conversion.
    const std::optional<double> value = number(line, false);
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return int(*value);
}

// Tenths of a millimetre back to millimetres, within the field's range.
std::optional<double> tenths(const QString& line, double highMillimetres)
{
    // The limit is scaled like the stored value: under 99 mm the line may hold 0 to 990. A line of
    // 635 under 999 mm gives 63.5.
    const std::optional<int> value = wholeNumber(line, 0, int(highMillimetres * 10));
    if (!value)
        return std::nullopt;
    return *value / 10.0;
}

// The number at the start of a text, "." its decimal point; 0 when it starts with none.
double leadingNumber(const QString& line)
{
    // Each part of the number is optional, so the pattern matches whatever the line holds; an
    // empty capture converts to 0. "297 x" gives 297 and "12,5" gives 12.
    static const QRegularExpression start(QStringLiteral("^\\s*([-+]?\\d*(?:\\.\\d+)?)"));
    return start.match(line).captured(1).toDouble();
}

std::optional<bool> truth(const QString& line)
{
    const QString word = line.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

QString truthWord(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

int tenthsOf(double millimetres)
{
    // Rounded because the product can fall just under the whole number in binary, and a plain cast
    // would then lose a tenth.
    return int(std::lround(millimetres * 10));
}

} // namespace

QString FreeLabelText(const LabelLayout& layout)
{
    // Empty lines are joined too, so each line keeps its position in the text.
    QString text = layout.lines[0];
    for (std::size_t i = 1; i < layout.lines.size(); ++i)
        text += u'\r' + layout.lines[i];
    return text;
}

QString LabelFontCaption(const PrintFont& font)
{
    return font.name + u' ' + signedNumber(font.pointSize, u',');
}

QByteArray LabelLayoutBytes(const LabelLayout& layout)
{
    // No paper is written as an empty line, which reads back as NoPaper. Lengths go out in tenths
    // of a millimetre, 63.5 as " 635 ".
    const QString lines[] = {
        layout.paper == LabelLayout::NoPaper ? QString() : QString::number(layout.paper),
        signedNumber(layout.customHeight, u'.'),
        QString::number(layout.columns),
        QString::number(layout.rows),
        spacedNumber(tenthsOf(layout.width)),
        spacedNumber(tenthsOf(layout.height)),
        spacedNumber(tenthsOf(layout.leftMargin)),
        spacedNumber(tenthsOf(layout.topMargin)),
        layout.font.name,
        spacedNumber(layout.font.pointSize),
        truthWord(layout.font.bold),
        truthWord(layout.font.italic),
        truthWord(layout.font.strikeout),
        truthWord(layout.font.underline),
        spacedNumber(layout.alignment),
    };
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += ToWindows1252(line) + LineEnd;
    for (const QString& line : layout.lines)
        bytes += ToWindows1252(line) + LineEnd;
    return bytes;
}

bool ReadLabelLayoutBytes(const QByteArray& bytes, LabelLayout& layout)
{
    QStringList lines = FromWindows1252(bytes).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // after the last line's end
    // The carriage return is removed separately, so lines ended by a line feed alone are read as
    // well.
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    // Counts from 1 like the file's lines and gives null past the last one.
    const auto line = [&](int n) -> const QString* { return n <= lines.size() ? &lines[n - 1] : nullptr; };
    if (!line(1))
        return false;
    const QString code = line(1)->trimmed();
    // A code other than a single digit 1 to 4 becomes NoPaper and does not end the reading.
    layout.paper = code.size() == 1 && code[0] >= u'1' && code[0] <= u'4' ? code[0].digitValue() : LabelLayout::NoPaper;
    if (!line(2))
        return false;
    // Bounded before it becomes a whole number: the line may hold any number.
    layout.customHeight = int(std::clamp(leadingNumber(*line(2)), 0.0, 999.0));
    const auto columns = line(3) ? wholeNumber(*line(3), 0, 99) : std::nullopt;
    if (!columns)
        return false;
    layout.columns = *columns;
    const auto rows = line(4) ? wholeNumber(*line(4), 0, 99) : std::nullopt;
    if (!rows)
        return false;
    layout.rows = *rows;
    double* const lengths[] = {&layout.width, &layout.height, &layout.leftMargin, &layout.topMargin};
    const double highest[] = {999, 999, 99, 99};
    for (int i = 0; i < 4; ++i) {
        const auto value = line(5 + i) ? tenths(*line(5 + i), highest[i]) : std::nullopt;
        if (!value)
            return false;
        *lengths[i] = *value;
    }
    if (!line(9))
        return false;
    layout.font.name = *line(9);
    const auto size = line(10) ? number(*line(10), true) : std::nullopt;
    if (!size || *size <= 0 || *size > MaxFontPoints)
        return false;
    layout.font.pointSize = *size;
    bool* const attributes[] = {&layout.font.bold, &layout.font.italic, &layout.font.strikeout, &layout.font.underline};
    for (int i = 0; i < 4; ++i) {
        const auto value = line(11 + i) ? truth(*line(11 + i)) : std::nullopt;
        if (!value)
            return false;
        *attributes[i] = *value;
    }
    const auto alignment = line(15) ? wholeNumber(*line(15), 0, 8) : std::nullopt;
    if (!alignment)
        return false;
    layout.alignment = *alignment;
    for (int i = 0; i < 5; ++i) {
        if (!line(16 + i))
            return false;
        layout.lines[std::size_t(i)] = *line(16 + i);
    }
    return true;
}
