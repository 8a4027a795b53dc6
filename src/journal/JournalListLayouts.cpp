#include "journal/JournalListLayouts.h"

#include "core/dates/DateForms.h"
#include "core/money/NumberFormat.h"
#include "core/text/ColumnText.h"
#include "core/text/NumericText.h"

#include <cmath>

namespace {

const QString Grouped = QStringLiteral("##,###,##0.00");
const QString Plain = QStringLiteral("0.00");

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

// numberText() written at the end of `text`, right-aligned in `width` (a longer one is not cut).
void appendNumberText(QString& text, const QString& number, int width)
{
    const double value = LeadingNumberValue(number);
    // A whole number below 10^15 prints as its digits: written here without a text of its own.
    if (value >= 0 && value < 1e15 && value == std::floor(value) && !std::signbit(value)) {
        char16_t digits[16];
        int n = 16;
        auto whole = static_cast<qint64>(value);
        do {
            digits[--n] = char16_t(u'0' + whole % 10);
            whole /= 10;
        } while (whole > 0);
        AppendRightAligned(text, QStringView(digits + n, 16 - n), width);
        return;
    }
    AppendRightAligned(text, numberText(number), width);
}

// amountText() written at the end of `text`, right-aligned in `width`.
void appendAmount(QString& text, double amount, const QString& pattern, int width)
{
    if (amount == 0)
        text.resize(text.size() + width, u' ');
    else
        AppendNumber(text, amount, pattern, width);
}

// The length of a review row before its tail.
constexpr int ReviewRowLength = 5 + 6 + 11 + 28 + 31 + 12 + 12 + 13;

} // namespace

QStringList JournalViewCells(const JournalListRow& row)
{
    if (row.separator)
        return QStringList(8, QString());
    const QString protocol = numberText(row.protocol);
    return {YmdToDate(row.registrationDate),
            numberText(row.documentNumber),
            YmdToDate(row.documentDate),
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
    // The row is written into one text, its room reserved, without a text of its own for any column.
    QString text;
    text.reserve(ReviewRowLength + tail.size());
    AppendYmdAsDate(text, row.registrationDate, false);
    appendNumberText(text, row.documentNumber, 6);
    text += u' ';
    const qsizetype dateStart = text.size();
    AppendYmdAsDate(text, row.documentDate);
    text.resize(dateStart + 10, u' ');  // cut or filled to its ten
    text += u' ';
    AppendInColumn(text, row.description, 27);
    text += u' ';
    AppendInColumn(text, row.accountName, 30);
    appendAmount(text, row.debit, Plain, 12);
    appendAmount(text, row.credit, Plain, 12);
    text.resize(text.size() + 13, u' ');
    text += tail;
    return text;
}

QString OpenItemRowText(const JournalListRow& row)
{
    if (row.separator)
        return QStringLiteral(" ");
    QString text = (u' ' + numberText(row.documentNumber)).rightJustified(7, u' ');
    text += u' ' + YmdToDate(row.documentDate);
    text += u' ' + fitted(row.description, 36);
    text += amountText(row.debit, Grouped).rightJustified(14, u' ');
    text += amountText(row.credit, Grouped).rightJustified(14, u' ');
    return text;
}
