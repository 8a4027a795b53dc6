#include "core/money/NumberFormat.h"

#include "core/money/DecimalDigits.h"

#include <QRegularExpression>

namespace {

struct Pattern {
    bool grouping = false;
    int minIntegerDigits = 0;
    int decimals = 0;
    int minDecimals = 0;
};

Pattern parsePattern(const QString& pattern)
{
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? pattern : pattern.left(point);
    const QString decimalPart = point < 0 ? QString() : pattern.mid(point + 1);
    Pattern p;
    p.grouping = integerPart.contains(QLatin1Char(','));
    p.minIntegerDigits = int(integerPart.count(QLatin1Char('0')));
    p.minDecimals = int(decimalPart.count(QLatin1Char('0')));
    p.decimals = p.minDecimals + int(decimalPart.count(QLatin1Char('#')));
    return p;
}

QString layOut(const DecimalDigits& digits, const Pattern& p)
{
    QString fraction = digits.fractionDigits;
    while (fraction.size() > p.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    QString integer = digits.integerDigits;
    if (integer == QLatin1String("0") && p.minIntegerDigits == 0)
        integer.clear();
    if (integer.size() < p.minIntegerDigits)
        integer.prepend(QString(p.minIntegerDigits - integer.size(), QLatin1Char('0')));
    if (p.grouping) {
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, QLatin1Char('.'));
    }

    QString text = digits.negative ? QStringLiteral("-") : QString();
    text += integer;
    if (!fraction.isEmpty())
        text += QLatin1Char(',') + fraction;
    return text;
}

} // namespace

QString FormatNumber(double value, const QString& pattern)
{
    const Pattern p = parsePattern(pattern);
    return layOut(DecimalDigits::fromDouble(value, p.decimals), p);
}

QString FormatAmount(Money amount, const QString& pattern)
{
    const Pattern p = parsePattern(pattern);
    return layOut(DecimalDigits::fromScaled(amount.cents(), 2, p.decimals), p);
}

QString FormatFourDecimalAmount(FourDecimalAmount amount, const QString& pattern)
{
    const Pattern p = parsePattern(pattern);
    return layOut(DecimalDigits::fromScaled(amount.units(), 4, p.decimals), p);
}

QString FormatSheetNumber(double value, const QString& sheetPattern)
{
    QString pattern = sheetPattern;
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
    static const QRegularExpression form(QStringLiteral(
        R"(^([-+]?)([0-9]+|[0-9]{1,3}(?:\.[0-9]{3})+)?(?:,([0-9]{1,2}))?$)"));
    AmountRefusal why = AmountRefusal::None;
    std::optional<Money> amount;
    const QRegularExpressionMatch m = form.match(text.trimmed());
    QString integer = m.captured(2);
    integer.remove(QLatin1Char('.'));
    while (integer.size() > 1 && integer.front() == u'0')
        integer.remove(0, 1);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
        why = AmountRefusal::Unreadable;
    } else if (integer.size() > 13) {
        why = AmountRefusal::TooLarge;
    } else {
        const QString cents = m.captured(3).leftJustified(2, QLatin1Char('0'));
        const qint64 value = (integer.isEmpty() ? 0 : integer.toLongLong()) * 100 + cents.toLongLong();
        amount = Money::fromCents(m.captured(1) == QLatin1String("-") ? -value : value);
    }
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
