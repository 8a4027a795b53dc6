/*
 * Converts numbers and number formats between the sheet's Italian notation, the form users type
 * and the form workbook files use. Formats are checked by isKnownNumberFormat, and one that fails
 * falls back to the general form, so an odd format code never prevents a number from being shown.
 * The functions keep no state between calls.
 */
#include "core/sheet/SheetNumberText.h"

#include "core/money/NumberFormat.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>

namespace sheet {

namespace {

// Swaps both marks in one pass; two replacements in a row would turn the first mark back. Applied
// twice it gives the original, so it serves both directions.
QString swapMarks(QString format)
{
    for (QChar& c : format) {
        if (c == u'.')
            c = u',';
        else if (c == u',')
            c = u'.';
    }
    return format;
}

} // namespace

bool isGeneralFormat(const QString& format)
{
    return format.isEmpty() || format.compare(GeneralFormat, Qt::CaseInsensitive) == 0;
}

bool isKnownNumberFormat(const QString& format)
{
    // The point is allowed anywhere after the first digit sign, and a format may also start with
    // its comma, as in ",00".
    static const QRegularExpression digits(QStringLiteral(R"(^[#0][#0.]*(,[#0]+)?$|^,[#0]+$)"));
    return isGeneralFormat(format) || digits.match(format).hasMatch();
}

QString generalNumberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    // Covers negative zero too, which would print as "-0".
    if (value == 0)
        return QStringLiteral("0");
    char buffer[40];
    const double magnitude = std::fabs(value);
    // Both forms give 15 significant digits. The second can also choose an exponent by itself:
    // 0.00001 becomes "1E-05", so the clean-up below serves both.
    if (magnitude >= 1e15 || magnitude < 1e-9)
        std::snprintf(buffer, sizeof buffer, "%.14E", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
    const QString text = QString::fromLatin1(buffer).toUpper();
    const qsizetype exponent = text.indexOf(u'E');
    QString mantissa = exponent < 0 ? text : text.left(exponent);
    QString tail = exponent < 0 ? QString() : text.mid(exponent);
    // Zeros are cut only after a point, so 100 stays "100" while "1.00000000000000" shrinks to
    // "1".
    if (mantissa.contains(u'.')) {
        while (mantissa.endsWith(u'0'))
            mantissa.chop(1);
        if (mantissa.endsWith(u'.'))
            mantissa.chop(1);
    }
    if (!tail.isEmpty()) {
        // "E+020" style exponents lose their leading zeros: "E+20".
        const QChar sign = tail.at(1);
        QString power = tail.mid(2);
        while (power.size() > 2 && power.startsWith(u'0'))
            power.remove(0, 1);
        tail = QStringLiteral("E") + sign + power;
    }
    mantissa.replace(u'.', u',');
    return mantissa + tail;
}

QString numberText(double value, const QString& format)
{
    if (isGeneralFormat(format) || !isKnownNumberFormat(format))
        return generalNumberText(value);
    return FormatSheetNumber(value, format);
}

std::optional<double> typedNumber(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^[-+]?(?:[0-9]{1,3}(?:\.[0-9]{3})+|[0-9]+)(?:,[0-9]+)?$|^[-+]?,[0-9]+$)"));
    const QString trimmed = text.trimmed();
    if (!form.match(trimmed).hasMatch())
        return std::nullopt;
    QString plain = trimmed;
    // Grouping points go before the comma becomes a point, or the decimal mark would be lost:
    // "1.234,50" becomes "1234,50", then "1234.50".
    plain.remove(u'.');
    plain.replace(u',', u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // A very long row of digits matches the pattern but can exceed the range of a double.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString fileNumberFormat(const QString& format)
{
    return isGeneralFormat(format) ? QStringLiteral("General") : swapMarks(format);
}

QString sheetNumberFormat(const QString& fileFormat)
{
    if (isGeneralFormat(fileFormat))
        return GeneralFormat;
    const QString format = swapMarks(fileFormat);
    return isKnownNumberFormat(format) ? format : GeneralFormat;
}

QString fittedNumberText(const QString& text, double room, const std::function<double(const QString&)>& width)
{
    if (width(text) <= room)
        return text;
    const double hash = width(QStringLiteral("#"));
    // Rounded down so the marks stay inside: a room of 50 with marks 8 wide gives 6. Without room
    // the text is empty.
    return hash > 0 && room > 0 ? QString(qsizetype(room / hash), u'#') : QString();
}

} // namespace sheet
