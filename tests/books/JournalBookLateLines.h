#pragma once

#include "JournalBookFixture.h"

#include <algorithm>
#include <span>
#include <vector>

// The sample journal printed again and again for good, with lines posted after their dates were
// printed: what its pages show, and the prints a test runs.

// The number and date of each printed journal line, and the progressive totals.
struct PrintedBook {
    QStringList lines;
    QString debit;
    QString credit;
};

inline PrintedBook ReadPrintedBook(const QStringList& page)
{
    PrintedBook book;
    for (const QString& text : page) {
        if (text.size() > 18 && text[0].isDigit())
            book.lines << text.left(18);
        else if (text.startsWith(QStringLiteral("Dare : ")))
            book.debit = text.mid(7);
        else if (text.startsWith(QStringLiteral("Avere: ")))
            book.credit = text.mid(7);
    }
    return book;
}

// An amount as the book shows it ("2.530,50"), in cents; a blank one is 0.
inline qint64 ShownCents(QString shown)
{
    shown = shown.trimmed();
    return shown.isEmpty() ? 0 : shown.remove(u'.').remove(u',').toLongLong();
}

// Each line of the journal dated up to `lastYmd`: its number in the book, from member 16; 0 for a
// line without a mark.
inline std::vector<int> BookNumbers(const char* lastYmd)
{
    std::vector<int> numbers;
    ArchiveHandle journal = 0;
    EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
    JournalLineRecord line;
    VmxScan(journal, 0, QString(), line, [&](const QString&) {
        if (line.RegistrationDate <= QLatin1String(lastYmd)) {
            const bool marked = line.Reserved16.size() == 15 && line.Reserved16.toLongLong() > 0;
            numbers.push_back(marked ? line.Reserved16.mid(8).toInt() : 0);
        }
        return true;
    });
    VmxClose(journal);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// `unmarked` zeros, then the numbers from `first` to `last`.
inline std::vector<int> Numbers(int unmarked, int first, int last)
{
    std::vector<int> numbers(std::size_t(unmarked), 0);
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}

// The refusal of a reprint from pages an earlier version printed for good.
inline QString RefusedText(const char* date, int lastLine)
{
    return QStringLiteral("Le pagine stampate in definitiva dalla versione precedente del programma (al %1, fino alla riga %2) non "
                          "possono essere ristampate: le registrazioni fino a quella data non corrispondono più alle righe stampate.")
        .arg(QLatin1String(date))
        .arg(lastLine);
}

// The box of an earlier version's first book, printed to `date` up to line `lastLine`, whose lines
// the journal no longer holds one for one: `taken` lines taken as its pages', `missing` of its pages'
// lines no longer in the journal.
inline QString FirstBookNoLongerItsPagesText(const char* date, int lastLine, int taken, int missing)
{
    const QString start = QStringLiteral("Il giornale di contabilità stampato in definitiva al %1 dalla versione precedente del "
                                         "programma termina alla riga %2, ma ")
                              .arg(QLatin1String(date))
                              .arg(lastLine);
    if (taken == 0)
        return start
            + QStringLiteral("le registrazioni non contengono più tutte le righe di quella stampa (righe mancanti: %1): i totali "
                             "progressivi riportati non comprendono gli importi delle righe mancanti. Verificare le registrazioni.")
                  .arg(missing);
    const QString taking = QStringLiteral("le registrazioni fino a quella data non corrispondono più alle righe stampate: le %1 righe "
                                          "fino a quella data sono state prese come stampate da quella stampa, ")
                               .arg(taken);
    const QString revised = QStringLiteral("Verificare le registrazioni; una registrazione rivista sarà stampata con la prossima stampa "
                                           "definitiva.");
    if (missing == 0)
        return start + taking + QStringLiteral("ma alcune righe di quella stampa potrebbero non essere più nelle registrazioni. ") + revised;
    return start + taking
        + QStringLiteral("ma non sono tutte le righe di quella stampa (righe mancanti: %1): i totali progressivi riportati non "
                         "comprendono gli importi delle righe mancanti. ")
              .arg(missing)
        + revised;
}

class JournalBookLateLines : public JournalBookFixture {
protected:
    void SetUp() override
    {
        JournalBookFixture::SetUp();
        put(std::vector<WrittenLine>(std::begin(SampleJournal), std::end(SampleJournal)));
    }

    // Each range printed again for trial from its number: the lines and totals it gives.
    void expectReprints(std::span<const ReprintCase> cases)
    {
        for (const ReprintCase& c : cases) {
            SCOPED_TRACE(c.what);
            const PrintedBook book = ReadPrintedBook(trial(c.from, c.to, c.firstLine));
            EXPECT_EQ(book.lines, c.lines);
            EXPECT_EQ(book.debit, QLatin1String(c.total));
            EXPECT_EQ(book.credit, QLatin1String(c.total));
        }
    }
    // An entry of two lines from 00101 to 00103, keys `number` and the next, registered by this
    // version (putLate) or left by an earlier one (putEarlierVersionLate).
    static std::vector<WrittenLine> lateEntry(const char* date, int number, double amount)
    {
        return {{number, date, "20", "mg", "", "", "", "00101", amount, 0, "Tardiva"},
                {number + 1, date, "20", "mg", "", "", "", "00103", 0, amount, "Tardiva"}};
    }
    static void putLate(const char* date, int number, double amount) { registerLines(lateEntry(date, number, amount)); }
    static void putEarlierVersionLate(const char* date, int number, double amount) { put(lateEntry(date, number, amount)); }
    // Lines the earlier version deleted.
    static void remove(std::initializer_list<int> numbers)
    {
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        for (int number : numbers)
            EXPECT_EQ(VmxDelete(journal, EightDigitKey(number)), 0);
        VmxClose(journal);
    }
    // The boxes shown whose text is `text`.
    int shownTimes(const QString& text) const
    {
        return int(std::count_if(boxes.shown.begin(), boxes.shown.end(), [&](const auto& box) { return box.text == text; }));
    }
};
