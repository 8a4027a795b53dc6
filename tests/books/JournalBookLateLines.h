#pragma once

#include "JournalBookFixture.h"

#include <span>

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

class JournalBookLateLines : public JournalBookFixture {
protected:
    void SetUp() override
    {
        JournalBookFixture::SetUp();
        put(std::vector<WrittenLine>(std::begin(SampleJournal), std::end(SampleJournal)));
    }

    // The pages of a definitive print straight to the printer, recorded.
    QStringList definitive(const char* from, const char* to, int firstLine)
    {
        JournalBookChoices run = choices(from, to, firstLine);
        run.definitive = true;
        printer.printed.clear();
        EXPECT_EQ(PrintJournalBook(run), DefinitiveRun::Recorded);
        EXPECT_EQ(printer.printed.size(), 1u);
        return printer.printed.empty() ? QStringList() : PageLines(printer.printed[0]);
    }
    QStringList trial(const char* from, const char* to, int firstLine)
    {
        JournalBookChoices run = choices(from, to, firstLine);
        run.options.preview = true;
        preview.shown.clear();
        EXPECT_FALSE(PrintJournalBook(run));
        EXPECT_EQ(preview.shown.size(), 1u);
        return preview.shown.empty() ? QStringList() : PageLines(preview.shown[0]);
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
};
