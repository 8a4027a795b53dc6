/*
 * Turns what the book remembers of its prints into counter text and back, and answers which print
 * ends by, or holds, a given line number. Both texts separate prints with semicolons and fields
 * with commas, and carry money as whole cents, so nothing is rounded. The lookups work on a list
 * in ascending line order, which the reader enforces and adding a print preserves. Text that
 * breaks the format is dropped whole, never read in part.
 */
#include "journal/book/JournalBookTotals.h"

#include "journal/book/BookCounters.h"

#include <QStringList>

#include <algorithm>

const QString JournalBookTotalsCounter = QStringLiteral("giornprog");

QString PrintedTotalsText(const std::vector<PrintedTotals>& prints)
{
    QStringList parts;
    for (const PrintedTotals& print : prints)
        parts << QStringLiteral("%1,%2,%3,%4").arg(print.firstLine).arg(print.lastLine).arg(print.debit.cents()).arg(print.credit.cents());
    return parts.join(u';');
}

// Empty text and malformed text both give an empty list, so a caller can't tell them apart from
// the result.
std::vector<PrintedTotals> ReadPrintedTotalsText(const QString& text)
{
    std::vector<PrintedTotals> prints;
    if (text.isEmpty())
        return prints;
    for (const QString& part : text.split(u';')) {
        const QStringList fields = part.split(u',');
        if (fields.size() != 4)
            return {};
        bool ok[4];
        PrintedTotals print{fields[0].toInt(&ok[0]), fields[1].toInt(&ok[1]), Money::fromCents(fields[2].toLongLong(&ok[2])),
                            Money::fromCents(fields[3].toLongLong(&ok[3]))};
        // A print of no line ends one before its first number: 41 to 40 passes, 41 to 39 does not.
        // Gaps between prints are accepted, overlaps are not.
        const bool inOrder = print.firstLine >= 1 && print.lastLine >= print.firstLine - 1
            && (prints.empty() || print.firstLine > prints.back().lastLine);
        if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) || !inOrder)
            return {};
        prints.push_back(print);
    }
    return prints;
}

std::vector<PrintedTotals> WithPrintedTotals(std::vector<PrintedTotals> prints, const PrintedTotals& print)
{
    // A print kept with numbers from this one's first on was never the book's: the book goes on
    // from this one.
    std::erase_if(prints, [&](const PrintedTotals& kept) { return kept.lastLine >= print.firstLine; });
    // After a print ending at 40, a print of no line (41 to 40) adds nothing and the kept totals
    // stay; on an empty list it is kept.
    if (print.lastLine >= print.firstLine || prints.empty() || prints.back().lastLine != print.lastLine)
        prints.push_back(print);
    return prints;
}

std::optional<PrintedTotals> PrintedTotalsBy(const std::vector<PrintedTotals>& prints, std::int32_t number)
{
    std::optional<PrintedTotals> found;
    for (const PrintedTotals& print : prints) {
        // Stopping here relies on ascending order. With prints 1 to 40 and 41 to 75, number 60
        // gives the first and 75 the second.
        if (print.lastLine > number)
            break;
        found = print;
    }
    return found;
}

std::optional<std::size_t> PrintHolding(const std::vector<PrintedTotals>& prints, std::int32_t number)
{
    for (std::size_t i = 0; i < prints.size(); ++i) {
        // A print of no line can't match, its first number being above its last.
        if (prints[i].firstLine <= number && number <= prints[i].lastLine)
            return i;
    }
    return std::nullopt;
}

const QString UntoldPagesCounter = QStringLiteral("giornprect");

QString UntoldPagesText(const UntoldPages& pages)
{
    QStringList parts{QStringLiteral("%1,%2").arg(pages.debit.cents()).arg(pages.credit.cents())};
    for (const UntoldPrint& print : pages.prints) {
        parts << QStringLiteral("%1,%2,%3,%4").arg(print.firstLine).arg(print.lastLine).arg(print.printedTo).arg(print.toTell);
        if (print.missing > 0)
            parts.last() += QStringLiteral(",%1").arg(print.missing);
    }
    return parts.join(u';');
}

// Unlike the totals' text, empty text is unreadable here: the leading pair of sums must be
// present, even with no prints after it.
std::optional<UntoldPages> ReadUntoldPagesText(const QString& text)
{
    const QStringList parts = text.trimmed().split(u';');
    const QStringList sums = parts[0].split(u',');
    bool ok[2];
    UntoldPages pages{Money::fromCents(sums[0].toLongLong(&ok[0])), Money::fromCents(sums.value(1).toLongLong(&ok[1])), {}};
    if (sums.size() != 2 || !ok[0] || !ok[1])
        return std::nullopt;
    for (const QString& part : parts.mid(1)) {
        const QStringList fields = part.split(u',');
        // The last flag starts true because the fifth field is written only when lines are
        // missing; four fields mean 0.
        bool numbered[4] = {false, false, false, true};
        UntoldPrint print{fields[0].toInt(&numbered[0]), fields.value(1).toInt(&numbered[1]), fields.value(2),
                          fields.value(3).toInt(&numbered[2]), fields.size() == 5 ? fields[4].toInt(&numbered[3]) : 0};
        if ((fields.size() != 4 && fields.size() != 5) || !std::all_of(std::begin(numbered), std::end(numbered), [](bool b) { return b; })
            || !IsDigits(print.printedTo, 8) || print.firstLine < 1 || print.lastLine < print.firstLine - 1 || print.toTell < 0
            || print.missing < 0)
            return std::nullopt;
        pages.prints.push_back(print);
    }
    return pages;
}
