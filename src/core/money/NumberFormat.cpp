/*
 * Turns numbers into Italian figures and typed Italian amounts back into cents. For output, the
 * pattern is parsed first because its decimal count decides the rounding; the rounded digits are
 * then laid out with padding, group marks and comma. The formatting functions share that path and
 * differ in how the digits are obtained: doubles are converted, while cents and four-decimal units
 * are written from their integers. Parsing is independent of patterns and accepts one fixed form.
 */
#include "core/money/NumberFormat.h"

#include "core/money/DecimalDigits.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

struct Pattern {
    bool grouping = false;
    int minIntegerDigits = 0;
    int decimals = 0;
    int minDecimals = 0;
};

Pattern parsePattern(const QString& pattern)
{
    // Reports format thousands of figures with a handful of patterns: the last one is kept.
    thread_local QString lastText;
    // Kept per thread, so formatting from several threads needs no lock.
    thread_local Pattern last;
    // A null QString compares equal to an empty one, so the null test keeps a cache not yet filled
    // from answering for an empty pattern.
    if (pattern == lastText && !lastText.isNull())
        return last;
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QStringView integerPart = point < 0 ? QStringView(pattern) : QStringView(pattern).left(point);
    const QStringView decimalPart = point < 0 ? QStringView() : QStringView(pattern).mid(point + 1);
    Pattern p;
    p.grouping = integerPart.contains(QLatin1Char(','));
    p.minIntegerDigits = int(integerPart.count(QLatin1Char('0')));
    p.minDecimals = int(decimalPart.count(QLatin1Char('0')));
    // Figures are rounded to this larger count, and layOut then drops trailing zeros down to
    // minDecimals: "0.0#" shows 1.5 as "1,5" and 1.25 as "1,25".
    p.decimals = p.minDecimals + int(decimalPart.count(QLatin1Char('#')));
    lastText = pattern;
    last = p;
    return p;
}

// Writes the figures as the pattern asks at the end of `text`, right-aligned in `width`
// characters: optional zeros before the integer digits, "." between thousands, "," before the
// decimals the pattern shows.
void layOut(QString& text, const DecimalFigures& figures, const Pattern& p, int width)
{
    int fraction = figures.decimals;
    while (fraction > p.minDecimals && figures.fractionPart()[fraction - 1] == '0')
        --fraction;
    // A whole part of zero is written only if the pattern has a "0" there: with "#.00", 0.5 gives
    // ",50".
    const bool loneZero = figures.integerLength == 1 && figures.integerPart()[0] == '0';
    const int integerDigits = loneZero && p.minIntegerDigits == 0 ? 0 : figures.integerLength;
    const int padding = std::max(0, p.minIntegerDigits - integerDigits);
    const int digits = padding + integerDigits;

    char16_t figure[480];  // 309 digits of the largest double, their group marks, sign and decimals
    int n = 0;
    if (figures.negative)
        figure[n++] = u'-';
    for (int i = 0; i < digits; ++i) {
        // A mark goes where the digits still to be written are a multiple of three, padding zeros
        // included: 5 under "0,000" gives "0.005".
        if (p.grouping && i > 0 && (digits - i) % 3 == 0)
            figure[n++] = u'.';
        figure[n++] = i < padding ? u'0' : char16_t(figures.integerPart()[i - padding]);
    }
    if (fraction > 0) {
        figure[n++] = u',';
        for (int i = 0; i < fraction; ++i)
            figure[n++] = char16_t(figures.fractionPart()[i]);
    }
    if (n < width)
        text.resize(text.size() + (width - n), u' ');
    text.append(reinterpret_cast<const QChar*>(figure), n);
}

} // namespace

QString FormatNumber(double value, const QString& pattern)
{
    QString text;
    AppendNumber(text, value, pattern);
    return text;
}

void AppendNumber(QString& text, double value, const QString& pattern, int width)
{
    const Pattern p = parsePattern(pattern);
    layOut(text, DecimalFigures::fromDouble(value, p.decimals), p, width);
}

QString FormatAmount(Money amount, const QString& pattern)
{
    const Pattern p = parsePattern(pattern);
    QString text;
    // The digits come from the integer cents, so no binary fraction takes part in the rounding.
    layOut(text, DecimalFigures::fromScaled(amount.cents(), 2, p.decimals), p, 0);
    return text;
}

QString FormatFourDecimalAmount(FourDecimalAmount amount, const QString& pattern)
{
    const Pattern p = parsePattern(pattern);
    QString text;
    // A pattern with fewer than four decimals rounds halves away from zero here: 50 units under
    // "0.00" give "0,01".
    layOut(text, DecimalFigures::fromScaled(amount.units(), 4, p.decimals), p, 0);
    return text;
}

QString FormatSheetNumber(double value, const QString& sheetPattern)
{
    QString pattern = sheetPattern;
    // Both marks are swapped in a single pass, since two successive replacements would merge them:
    // "#.##0,00" becomes "#,##0.00".
    for (QChar& c : pattern) {
        if (c == QLatin1Char('.'))
            c = QLatin1Char(',');
        else if (c == QLatin1Char(','))
            c = QLatin1Char('.');
    }
    return FormatNumber(value, pattern);
}

std::optional<Money> ParseAmount(const QString& text, AmountRefusal* refusal)
{
    // Whole part and decimals are both optional in this form, so an empty text or a lone sign
    // matches too and has to be refused below.
    static const QRegularExpression form(QStringLiteral(
        R"(^([-+]?)([0-9]+|[0-9]{1,3}(?:\.[0-9]{3})+)?(?:,([0-9]{1,2}))?$)"));
    AmountRefusal why = AmountRefusal::None;
    std::optional<Money> amount;
    const QRegularExpressionMatch m = form.match(text.trimmed());
    QString integer = m.captured(2);
    integer.remove(QLatin1Char('.'));
    // Leading zeros go before the length is tested, so that they do not count towards the 13
    // digits allowed.
    while (integer.size() > 1 && integer.front() == u'0')
        integer.remove(0, 1);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
        why = AmountRefusal::Unreadable;
    } else if (integer.size() > 13) {
        why = AmountRefusal::TooLarge;
    } else {
        // A single decimal means tenths: "5" is filled to "50", so "1,5" gives 150 cents.
        const QString cents = m.captured(3).leftJustified(2, QLatin1Char('0'));
        // At most 13 whole digits reach this point, so the value cannot pass MaxRecordCents or
        // overflow.
        const qint64 value = (integer.isEmpty() ? 0 : integer.toLongLong()) * 100 + cents.toLongLong();
        amount = Money::fromCents(m.captured(1) == QLatin1String("-") ? -value : value);
    }
    // Written on success as well, as None, so a caller's earlier value does not linger.
    if (refusal)
        *refusal = why;
    return amount;
}

QString AmountRefusalText(AmountRefusal refusal)
{
    switch (refusal) {
    case AmountRefusal::None: return {};
    case AmountRefusal::Unreadable: return QStringLiteral("Importo non valido");
    case AmountRefusal::TooLarge: return QStringLiteral("Importo troppo grande: il massimo è 9.999.999.999.999,99");
    }
    return {};
}
