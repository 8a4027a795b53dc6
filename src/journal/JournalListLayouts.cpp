#include "journal/JournalListLayouts.h"

#include "core/dates/DateForms.h"
#include "core/money/NumberFormat.h"
#include "core/text/NumericText.h"

namespace {

const QString Grouped = QStringLiteral("##,###,##0.00");
const QString Plain = QStringLiteral("0.00");

QString dmy(const QString& ymd)
{
    return DmyDigitsToDate(YmdToDmyDigits(ymd));
}

// A number kept as text shown without leading zeros: "000007" is "7", an empty text "0".
QString numberText(const QString& text)
{
    return QString::number(LeadingNumberValue(text), 'g', 15);
}

// An amount in `pattern`, or nothing when it is zero.
QString amountText(double amount, const QString& pattern)
{
    return amount == 0 ? QString() : FormatNumber(amount, pattern);
}

// A text cut or filled with blanks to `width`.
QString fitted(const QString& text, int width)
{
    return text.left(width).leftJustified(width, u' ');
}

} // namespace

QStringList JournalViewCells(const JournalListRow& row)
{
    if (row.separator)
        return QStringList(8, QString());
    const QString protocol = numberText(row.protocol);
    return {dmy(row.registrationDate),
            numberText(row.documentNumber),
            dmy(row.documentDate),
            protocol == QLatin1String("0") ? QString() : protocol,
            row.description,
            row.accountName,
            amountText(row.debit, Grouped),
            amountText(row.credit, Grouped)};
}

QString JournalReviewRowText(const JournalListRow& row, const QString& tail)
{
    if (row.separator)
        return QStringLiteral(" ");
    const QString digits = YmdToDmyDigits(row.registrationDate);
    QString text = digits.left(2) + u'/' + digits.mid(2, 2);
    text += numberText(row.documentNumber).rightJustified(6, u' ');
    text += u' ' + fitted(dmy(row.documentDate), 10);
    text += u' ' + fitted(row.description, 27);
    text += u' ' + fitted(row.accountName, 30);
    text += amountText(row.debit, Plain).rightJustified(12, u' ');
    text += amountText(row.credit, Plain).rightJustified(12, u' ');
    return text + QString(13, u' ') + tail;
}

QString OpenItemRowText(const JournalListRow& row)
{
    if (row.separator)
        return QStringLiteral(" ");
    QString text = (u' ' + numberText(row.documentNumber)).rightJustified(7, u' ');
    text += u' ' + dmy(row.documentDate);
    text += u' ' + fitted(row.description, 36);
    text += amountText(row.debit, Grouped).rightJustified(14, u' ');
    text += amountText(row.credit, Grouped).rightJustified(14, u' ');
    return text;
}
