/*
 * Converts the book's end records to and from counter text, and works out whether the book has
 * moved since. Each text is a comma-separated list whose field order the writer and reader must
 * share. A reader returns none rather than a partly read record. JournalBookLeftAt picks the end
 * to trust, which PrintedSinceLeft compares with the counter.
 */
#include "journal/book/EarlierJournalBook.h"

#include "journal/book/BookCounters.h"

#include <QStringList>

#include <algorithm>

const QString JournalBookMarksCounter = QStringLiteral("giornsegno");
const QString EarlierJournalBookCounter = QStringLiteral("giornprec");

void EarlierJournalBook::take(const QString& key, const JournalLineRecord& line)
{
    // Raised before the date test: with `printedTo` 20240331, a line under key 57 dated 20240402
    // moves `lastKey` to 57 but adds nothing to the count or totals. `printedTo` must therefore be
    // set first.
    lastKey = std::max(lastKey, key.toInt());
    if (line.RegistrationDate > printedTo)
        return;
    ++lineCount;
    debit += Money::fromDouble(line.Debit);
    credit += Money::fromDouble(line.Credit);
}

QString EarlierJournalBookText(const EarlierJournalBook& book)
{
    // The last key isn't in the text; the reader takes it from the counter's number.
    return QStringLiteral("%1,%2,%3,%4,%5").arg(book.printedTo).arg(book.lastLine).arg(book.lineCount).arg(book.debit.cents()).arg(book.credit.cents());
}

std::optional<EarlierJournalBook> ReadEarlierJournalBook(const CounterRecord& counter)
{
    const QStringList fields = counter.Text.trimmed().split(u',');
    if (fields.size() != 5 || !IsDigits(fields[0], 8))
        return std::nullopt;
    bool ok[4];
    EarlierJournalBook book{counter.Value, fields[0], fields[1].toInt(&ok[0]), fields[2].toInt(&ok[1]),
                            Money::fromCents(fields[3].toLongLong(&ok[2])), Money::fromCents(fields[4].toLongLong(&ok[3]))};
    // Totals may be negative; the key and the counts may not.
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) || book.lastKey < 0 || book.lastLine < 0 || book.lineCount < 0)
        return std::nullopt;
    return book;
}

QString JournalBookEndText(const JournalBookEnd& end)
{
    return QStringLiteral("%1,%2").arg(end.printedTo).arg(end.lastLine);
}

std::optional<JournalBookEnd> ReadJournalBookEndText(const QString& text)
{
    const QStringList fields = text.trimmed().split(u',');
    bool numbered = false;
    // Reading before the size check is sound: split gives at least one field, and value(1) is
    // empty when there is no second.
    JournalBookEnd end{fields.value(1).toInt(&numbered), fields[0]};
    if (fields.size() != 2 || !IsDigits(end.printedTo, 8) || !numbered || end.lastLine < 0)
        return std::nullopt;
    return end;
}

std::optional<JournalBookEnd> JournalBookLeftAt(bool linesMarked, const std::optional<JournalBookEnd>& kept,
                                                std::optional<std::int32_t> keptLast, std::int32_t lastMarked,
                                                const std::optional<EarlierJournalBook>& earlier)
{
    if (linesMarked) {
        if (kept)
            return kept;
        // Totals ending at 200 with a line marked 210 give 210.
        if (keptLast)
            return JournalBookEnd{std::max(*keptLast, lastMarked), QString()};
        return std::nullopt;
    }
    if (earlier)
        return JournalBookEnd{earlier->lastLine, earlier->printedTo};
    return std::nullopt;
}

bool PrintedSinceLeft(const std::optional<JournalBookEnd>& left, const CounterRecord& lines)
{
    // An unknown date leaves only the line numbers to compare.
    return left && (left->lastLine != lines.Value || (!left->printedTo.isEmpty() && left->printedTo != lines.Text.trimmed()));
}
