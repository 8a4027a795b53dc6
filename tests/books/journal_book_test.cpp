// The journal book read back from the page model: its heading in both sheet forms, its lines and
// page breaks, its totals, and what a definitive print records.
#include "JournalBookFixture.h"

#include "core/isam/StatusReport.h"
#include "support/FaultyDisk.h"
#include "support/ProgramCopies.h"
#include "support/WorkerProcess.h"

#include <QFile>
#include <csignal>
#include <poll.h>
#include <sqlite3.h>

namespace {

const QString Column1 = QStringLiteral("Numero  Data reg.    N. e data doc.   Prot.");
const QString Column2 = QStringLiteral("  Descrizione movimento                Conto                                    Dare          Avere");
const QString Title = QString(37, u' ') + QStringLiteral("GIORNALE CONTABILITA'");

// Journal line `i` of SampleJournal numbered `number`; with `rule`, the rule of its entry before it.
QStringList line(int i, int number, bool rule = false)
{
    QStringList lines;
    if (rule)
        lines << BookRule;
    return lines << QStringLiteral("%1 ").arg(number, 7, 10, QChar(u'0')) + SamplePrinted[i][0] << SamplePrinted[i][1];
}

QStringList heading(const QString& companyLine1)
{
    return {BookRule, Title, companyLine1, "Via Roma 1", "Forlì", "P.IVA 01234567890", BookRule, Column1, Column2};
}

QStringList totals(const char* debit, const char* credit)
{
    return {BookRule, "Totali progressivi ", QStringLiteral("Dare : ") + QLatin1String(debit), QStringLiteral("Avere: ") + QLatin1String(credit),
            BookRule};
}

class JournalBookTest : public JournalBookFixture {
protected:
    void SetUp() override
    {
        JournalBookFixture::SetUp();
        put(std::vector<WrittenLine>(std::begin(SampleJournal), std::end(SampleJournal)));
    }

    // The one document previewed.
    QStringList previewed(JournalBookChoices c)
    {
        c.options.preview = true;
        preview.shown.clear();
        EXPECT_FALSE(PrintJournalBook(c)) << "a trial print records nothing";
        EXPECT_EQ(preview.shown.size(), 1u);
        return preview.shown.empty() ? QStringList() : PageLines(preview.shown[0]);
    }
};

TEST_F(JournalBookTest, EveryLineOfTheYearUnderItsHeadingInBothSheetForms)
{
    const QStringList body = line(0, 1, true) + line(1, 2) + line(2, 3, true) + line(3, 4) + line(4, 5, true) + line(5, 6) + line(6, 7)
        + line(7, 8, true) + line(8, 9) + totals("2.480,50", "2.480,50");
    JournalBookChoices plain = choices("01/01/2011", "31/12/2011", 1, 7);
    EXPECT_EQ(Lines(previewed(plain)), Lines(heading(QStringLiteral("Azienda di prova").leftJustified(94) + QStringLiteral(" 7")) + body));

    JournalBookChoices yearAndNumber = plain;
    yearAndNumber.options.yearAndNumber = true;
    EXPECT_EQ(Lines(previewed(yearAndNumber).mid(0, 3)),
              Lines({BookRule, Title, QStringLiteral("Azienda di prova").leftJustified(89) + QStringLiteral("2011/7")}));

    JournalBookChoices noSheets = choices("01/01/2011", "31/12/2011", 1);
    noSheets.options.yearAndNumber = true;  // without sheet numbers it changes nothing
    EXPECT_EQ(Lines(previewed(noSheets).mid(0, 9)), Lines(heading(QStringLiteral("Azienda di prova"))));

    JournalBookChoices noCompany = plain;
    noCompany.options.companyBlock = false;
    EXPECT_EQ(Lines(previewed(noCompany).mid(0, 9)), Lines({BookRule, Title, "", "", "", "", BookRule, Column1, Column2}));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(printer.printed.empty());
}

// Twelve lines a page: a page breaks only after a journal line's two lines, so the three lines of
// the invoice fall on two sheets, and the next sheet goes on without a rule before its line.
TEST_F(JournalBookTest, APageBreaksAfterAWholeJournalLineAndNoRuleOpensAPageInsideAnEntry)
{
    PrintLinesPerPage = 12;
    JournalBookChoices c = choices("01/01/2011", "31/12/2011", 1, 3);
    c.options.preview = true;
    PrintJournalBook(c);
    ASSERT_EQ(preview.shown.size(), 1u);
    const PageDocument& document = preview.shown[0];
    const auto sheet = [](int n) { return heading(QStringLiteral("Azienda di prova").leftJustified(94) + u' ' + QString::number(n)); };
    ASSERT_EQ(document.pageCount(), 5);
    EXPECT_EQ(Lines(document.pageText(1)), Lines(sheet(3) + line(0, 1, true) + line(1, 2) + QStringList{BookRule}));
    EXPECT_EQ(Lines(document.pageText(2)), Lines(sheet(4) + line(2, 3, true) + line(3, 4) + QStringList{BookRule}));
    EXPECT_EQ(Lines(document.pageText(3)), Lines(sheet(5) + line(4, 5, true) + line(5, 6) + QStringList{BookRule}));
    EXPECT_EQ(Lines(document.pageText(4)), Lines(sheet(6) + line(6, 7) + line(7, 8, true) + QStringList{BookRule}));
    EXPECT_EQ(Lines(document.pageText(5)), Lines(sheet(7) + line(8, 9) + totals("2.480,50", "2.480,50")));
}

TEST_F(JournalBookTest, ALaterRangeNumbersItsOwnLinesWithTotalsFromTheFirstOfJanuary)
{
    setCounters(40, "20110228", 0);
    EXPECT_EQ(Lines(previewed(choices("01/03/2011", "31/03/2011", 41))),
              Lines(heading("Azienda di prova") + line(4, 41, true) + line(5, 42) + line(6, 43) + totals("2.470,50", "2.470,50")));
    setCounters(9, "20110430", 0);
    EXPECT_EQ(Lines(previewed(choices("01/06/2011", "30/06/2011", 10))), Lines(heading("Azienda di prova") + totals("2.480,50", "2.480,50")))
        << "a range without lines";
}

// An account missing from the chart prints no name, the previous line's neither, and is reported
// once; texts wider than their columns are cut.
TEST_F(JournalBookTest, AMissingAccountPrintsNoNameAndWideTextsAreCut)
{
    setCounters(9, "20110430", 0);
    put({{20, "20110601", "20", "mg", "", "", "", "00999", 5, 0, "Conto cancellato dal piano dei conti per errore"},
         {21, "20110601", "20", "mg", "", "", "", "00999", 0, 5, "Conto cancellato"}});
    const QStringList book = previewed(choices("01/06/2011", "01/06/2011", 10));
    EXPECT_EQ(Lines(book.mid(9, 5)),
              Lines({BookRule, "0000010 01/06/2011      0 //",
                     QStringLiteral("  Conto cancellato dal piano dei conti ") + QString(30, u' ') + QStringLiteral("5,00").rightJustified(15)
                         + QString(15, u' '),
                     "0000011 01/06/2011      0 //",
                     QStringLiteral("  Conto cancellato").leftJustified(69) + QString(15, u' ') + QStringLiteral("5,00").rightJustified(15)}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.trimmed().endsWith(QStringLiteral("773"))) << boxes.shown[0].text.toStdString();
    for (const QString& text : book)
        EXPECT_LE(text.size(), 99) << text.toStdString();
}

// A missing account is sought while the journal is read; its report waits until the read has ended,
// so another copy posting while the box is open is not kept waiting for it.
TEST_F(JournalBookTest, AMissingAccountIsReportedOnceTheJournalIsReadNotDuringTheRead)
{
    put({{20, "20110601", "20", "mg", "", "", "", "00999", 5, 0, "Conto cancellato"}});
    bool posted = false;
    boxes.whileShown = [&] {
        posted = RunInCopies(1, [](int) {
            ArchiveHandle journal = 0;
            if (VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal) != 0 || VmxBeginWork() != 0)
                return false;
            const JournalLineRecord line = JournalLineOf({30, "20110602", "30", "mg", "", "", "", "00101", 1, 0, "Altra postazione"});
            return VmxPut(journal, EightDigitKey(30), line, WriteMode::Write) == 0 && VmxCommitWork() == 0;
        }) == 0;
    };
    previewed(choices("01/01/2011", "01/06/2011", 1));
    boxes.whileShown = nullptr;
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.trimmed().endsWith(QStringLiteral("773"))) << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(posted);
}

// The sequence rule, and what a definitive run stores once its pages were printed: the question
// comes when the numbers do not go on from the book's, a first number inside the book reprints it.
TEST_F(JournalBookTest, ADefinitiveRunAsksUnlessItFollowsOnAndStoresWhereThePrintEnded)
{
    const QString question = QStringLiteral("La stampa richiesta non è il seguito dell'ultima stampa definitiva (al %1). Confermare la stampa definitiva?");
    const struct {
        const char* what;
        int storedLine;
        const char* storedDate;
        int storedSheet;
        const char* from;
        const char* to;
        int firstLine;
        int firstSheet;  // 0: no sheet numbers
        const char* asked;  // what stands in the question's brackets; none when the run follows on
        int answer;
        int line;  // the counters afterwards
        const char* date;
        int sheet;
        std::vector<int> numbers;  // the line numbers printed
    } cases[] = {
        {"the first run of the year", 0, "", 0, "01/01/2011", "31/01/2011", 1, 1, nullptr, 0, 2, "20110131", 1, {1, 2}},
        {"a sequel", 2, "20110131", 1, "01/02/2011", "28/02/2011", 3, 2, nullptr, 0, 4, "20110228", 2, {3, 4}},
        {"a gap without lines", 4, "20110228", 2, "05/03/2011", "31/03/2011", 5, 3, nullptr, 0, 7, "20110331", 3, {5, 6, 7}},
        {"no line in the range", 9, "20110430", 4, "01/05/2011", "31/05/2011", 10, 5, nullptr, 0, 9, "20110531", 5, {}},
        {"no sheet numbers", 0, "", 8, "01/01/2011", "31/01/2011", 1, 0, nullptr, 0, 2, "20110131", 8, {1, 2}},
        {"a start on the date printed to takes the lines not printed yet", 4, "20110228", 2, "28/02/2011", "31/03/2011", 5, 3, nullptr,
         0, 7, "20110331", 3, {5, 6, 7}},
        {"a start before it, the same", 4, "20110228", 2, "15/02/2011", "31/03/2011", 5, 3, nullptr, 0, 7, "20110331", 3, {5, 6, 7}},
        {"an earlier period, reprinted once confirmed, the counters kept", 9, "20110430", 4, "01/01/2011", "31/01/2011", 1, 1,
         "30/04/2011, riga 9, foglio 4", MessageResult::Yes, 9, "20110430", 4, {1, 2}},
        {"an earlier period declined", 9, "20110430", 4, "01/01/2011", "31/01/2011", 1, 1, "30/04/2011, riga 9, foglio 4",
         MessageResult::No, 9, "20110430", 4, {}},
        {"a gap with lines prints them first", 2, "20110131", 1, "01/03/2011", "31/03/2011", 3, 2, nullptr, 0, 7, "20110331", 2,
         {3, 4, 5, 6, 7}},
        {"lines before the first range of the year, the same", 0, "", 0, "01/02/2011", "28/02/2011", 1, 1, nullptr, 0, 4, "20110228", 1,
         {1, 2, 3, 4}},
        {"a range ending before the date printed to keeps that date", 4, "20110228", 2, "01/02/2011", "15/02/2011", 5, 3, nullptr, 0, 4,
         "20110228", 3, {}},
        {"another first line", 2, "20110131", 1, "01/02/2011", "28/02/2011", 5, 2, "31/01/2011, riga 2, foglio 1", MessageResult::Yes, 6,
         "20110228", 2, {5, 6}},
        {"another first sheet", 2, "20110131", 1, "01/02/2011", "28/02/2011", 3, 9, "31/01/2011, riga 2, foglio 1", MessageResult::Yes, 4,
         "20110228", 9, {3, 4}},
        {"a gap with lines, without sheet numbers", 2, "20110131", 5, "01/03/2011", "31/03/2011", 3, 0, nullptr, 0, 7, "20110331", 5,
         {3, 4, 5, 6, 7}},
        {"a gap in the numbers, without sheet numbers", 2, "20110131", 5, "01/03/2011", "31/03/2011", 4, 0, "31/01/2011, riga 2",
         MessageResult::No, 2, "20110131", 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setCounters(c.storedLine, c.storedDate, c.storedSheet);
        boxes.shown.clear();
        printer.printed.clear();
        boxes.answers = {c.answer};
        JournalBookChoices run = choices(c.from, c.to, c.firstLine, c.firstSheet);
        run.definitive = true;
        const bool printed = CheckSequenceQuestion(boxes, question, c.asked, c.answer, PrintJournalBook(run));
        ASSERT_EQ(printer.printed.size(), printed ? 1u : 0u);
        if (printed) {
            std::vector<int> numbers;
            for (const QString& text : PageLines(printer.printed[0])) {
                if (text.size() > 8 && text[0].isDigit())
                    numbers.push_back(text.left(7).toInt());
            }
            EXPECT_EQ(numbers, c.numbers);
        }
        EXPECT_EQ(counter("giornale").Value, c.line);
        EXPECT_EQ(counter("giornale").Text, QLatin1String(c.date));
        EXPECT_EQ(counter("paggiorn").Value, c.sheet);
        EXPECT_EQ(counter("paggiorn").Text, QString());
    }
}

// A definitive print is recorded only once the printer took its pages; otherwise nothing is
// written and the user is told.
TEST_F(JournalBookTest, PagesThatDoNotReachThePrinterRecordNothing)
{
    CheckDefinitivePrintRecordedOnlyWhenPrinted(
        boxes, preview, printer, [] { setCounters(0, "", 0); },
        [&](bool withPreview) {
            JournalBookChoices run = choices("01/01/2011", "31/01/2011", 1, 1);
            run.definitive = true;
            run.options.preview = withPreview;
            return PrintJournalBook(run);
        },
        [](bool recorded) {
            EXPECT_EQ(counter("giornale").Value, recorded ? 2 : 0);
            EXPECT_EQ(counter("giornale").Text, recorded ? QStringLiteral("20110131") : QString());
            EXPECT_EQ(counter("paggiorn").Value, recorded ? 1 : 0);
        });
}

// While another copy of the program prints the book definitively, nothing is printed here.
TEST_F(JournalBookTest, AnotherCopyPrintingDefinitivelyKeepsThisOneFromPrinting)
{
    WorkerProcess holder = StartWorkerProcess(QStringLiteral("book-worker"), {QFile::encodeName(dir.path()), "hold"});
    bool holding = false;
    while (!holding) {
        struct pollfd said = {holder.out, POLLIN, 0};
        ASSERT_GT(poll(&said, 1, -1), 0);
        ASSERT_FALSE(said.revents & POLLHUP && !(said.revents & POLLIN)) << "the copy holding the lock ended";
        ReadWorkerLines(holder, [&](const QByteArray& line) { holding = line == "H"; }, false);
    }

    JournalBookChoices run = choices("01/01/2011", "31/01/2011", 1, 1);
    run.definitive = true;
    EXPECT_EQ(PrintJournalBook(run), DefinitiveRun::Busy);
    kill(holder.pid, SIGKILL);
    FinishWorkerProcess(holder, [](const QByteArray&) {});
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("La stampa definitiva è in corso su un'altra postazione."));
    EXPECT_EQ(boxes.shown[0].style, MessageStyle::Exclamation);
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_EQ(counter("giornale").Value, 0);

    boxes.shown.clear();
    EXPECT_EQ(PrintJournalBook(run), DefinitiveRun::Recorded) << "the lock went with the copy that held it";
}

// More lines a page than the paper holds: a definitive book would come out with a sheet spilling
// onto a page without heading or number, so it is held back; a trial print comes out.
TEST_F(JournalBookTest, ASheetLongerThanThePaperHoldsBackADefinitivePrintOnly)
{
    for (int n = 0; n < 80; ++n)
        put({{100 + n, "20110701", "100", "mg", "", "", "", "00101", 1, 0, "Riga"}});
    PrintLinesPerPage = 120;
    setCounters(9, "20110430", 1);
    JournalBookChoices run = choices("01/07/2011", "31/07/2011", 10, 2);
    run.definitive = true;
    EXPECT_EQ(PrintJournalBook(run), DefinitiveRun::NotRecorded);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Un foglio non entra nella pagina: ridurre le righe per pagina o il carattere di stampa."));
    EXPECT_EQ(boxes.shown[0].style, MessageStyle::Exclamation);
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_EQ(counter("giornale").Value, 9);

    run.definitive = false;
    EXPECT_FALSE(PrintJournalBook(run));
    EXPECT_EQ(printer.printed.size(), 1u);
}

// The disk stops answering half way through the journal: the failed read is reported, and a
// definitive book is neither printed nor recorded; a trial print comes out without totals.
class JournalReadFailure : public JournalBookTest {
protected:
    void SetUp() override
    {
        JournalBookTest::SetUp();
        std::vector<WrittenLine> lines;
        for (int n = 0; n < 2000; ++n)
            lines.push_back({100 + n, "20110701", "100", "mg", "", "", "", "00101", n % 2 ? 0.0 : 10.0, n % 2 ? 10.0 : 0.0, "Riga"});
        put(lines);
        setCounters(9, "20110430", 1);
    }
    // A print of July, following on from April; the detail box of the failed read.
    QString printFailing(bool definitive)
    {
        JournalBookChoices run = choices("01/07/2011", "31/07/2011", 10, 2);
        run.definitive = definitive;
        FaultyDisk disk;
        disk.failReads(20, SQLITE_IOERR_READ);
        PrintJournalBook(run);
        disk.failReads(0, SQLITE_OK);
        EXPECT_EQ(counter("giornale").Value, 9);
        EXPECT_EQ(counter("giornale").Text, QStringLiteral("20110430"));
        for (const auto& box : boxes.shown) {
            if (box.text.contains(QStringLiteral("Archivio: ")))
                return box.text;
        }
        return QString();
    }
};

TEST_F(JournalReadFailure, ADefinitiveBookIsNeitherPrintedNorRecorded)
{
    const QString report = printFailing(true);
    EXPECT_TRUE(report.contains(QStringLiteral("Archivio: mov. contabili"))) << report.toStdString();
    EXPECT_TRUE(report.trimmed().endsWith(QStringLiteral("1072"))) << report.toStdString();
    EXPECT_TRUE(printer.printed.empty());
    ASSERT_GE(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Stampa non eseguita: la stampa definitiva non è stata registrata."));
}

TEST_F(JournalReadFailure, ATrialBookComesOutWithoutTotals)
{
    const QString report = printFailing(false);
    EXPECT_TRUE(report.trimmed().endsWith(QStringLiteral("1072"))) << report.toStdString();
    ASSERT_EQ(printer.printed.size(), 1u);
    const QStringList book = PageLines(printer.printed[0]);
    EXPECT_FALSE(book.join(u'\n').contains(QStringLiteral("Totali progressivi")));
    EXPECT_EQ(book.last(), BookRule);
}

TEST_F(JournalBookTest, TheProgressShowsWhereTheLastDefinitivePrintEnded)
{
    JournalBookProgress progress = ReadJournalBookProgress();
    EXPECT_EQ(progress.printedTo, QStringLiteral("00/00/0000"));
    EXPECT_EQ(progress.nextLine, 1);
    EXPECT_EQ(progress.nextSheet, 1);

    setCounters(9, "20110430", 4);
    progress = ReadJournalBookProgress();
    EXPECT_EQ(progress.printedTo, QStringLiteral("30/04/2011"));
    EXPECT_EQ(progress.nextLine, 10);
    EXPECT_EQ(progress.nextSheet, 5);
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
