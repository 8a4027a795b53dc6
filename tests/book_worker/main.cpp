// A copy of the program that prints the journal book definitively, for the tests of several copies
// printing at once.
//
//   book-worker DATA_DIR RUNS
//       makes RUNS definitive prints, with sheet numbers, of the next day not printed yet of
//       company "AB", year 2011, each numbered on from the counters as the window shows them when
//       it is opened; a print refused because another copy is printing, or no longer the sequel
//       once the counters are held (the question answered No), is tried again. After each print
//       recorded it says "D yyyymmdd" and, for each line and each sheet on the paper, "L n" and
//       "S n". Exits with 2 when a print ends otherwise, saying why on standard error.
//   book-worker DATA_DIR hold
//       holds the lock of the counter "giornale", says "H" and waits to be killed.
//   book-worker DATA_DIR once KILL_AT
//       makes one such print and ends itself with SIGKILL at write, sync or file removal KILL_AT;
//       exits with 0 when the print was recorded.
// Each box titled "ATTENZIONE" it shows, it says "A" as it shows it.
#include "books/JournalBook.h"
#include "core/counters/Counters.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/messages/ShowMessage.h"
#include "core/print/PrintSettings.h"
#include "core/print/PrinterPort.h"
#include "support/WorkerCompany.h"

#include <QDate>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <unistd.h>

namespace {

bool say(const QByteArray& text)
{
    return write(STDOUT_FILENO, text.constData(), std::size_t(text.size())) == text.size();
}

// The user who answers No to every question.
class AnswersNo : public MessagePresenter {
public:
    int present() override
    {
        if (MessageBoxTitle == QLatin1String("ATTENZIONE"))
            say("A\n");
        return MessageResult::No;
    }
    void beep() override {}
};

// The printer that keeps the last document it was sent.
class KeepingPrinter : public PrinterPort {
public:
    KeepingPrinter() { SetPrinterPort(this); }
    ~KeepingPrinter() override { SetPrinterPort(nullptr); }
    bool choosePrinter() override { return true; }
    bool print(const PageDocument& document) override
    {
        last = document;
        return true;
    }
    PageDocument last;
};

// The lines and sheets on the paper: the number before each detail line's date, the number ending
// each page's first company line.
QByteArray printedNumbers(const PageDocument& document)
{
    static const QRegularExpression detail(QStringLiteral("^(\\d{7}) \\d\\d/\\d\\d/\\d{4}"));
    QByteArray said;
    for (int page = 1; page <= document.pageCount(); ++page) {
        const QStringList lines = document.pageText(page);
        said += "S " + lines.value(2).section(u' ', -1).toLatin1() + '\n';
        for (const QString& line : lines) {
            const QRegularExpressionMatch number = detail.match(line);
            if (number.hasMatch())
                said += "L " + QByteArray::number(number.captured(1).toInt()) + '\n';
        }
    }
    return said;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);  // the page layout measures the print font
    const bool once = QByteArray(argv[2]) == "once";
    WorkerCompany company(argv[1], once && argc > 3 ? std::atoi(argv[3]) : 0);
    if (!company.open({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive}))
        return 1;
    if (QByteArray(argv[2]) == "hold") {
        if (!TryLockCounter(QStringLiteral("giornale")) || !say("H\n"))
            return 2;
        pause();
        return 0;
    }
    CompanyArchive.Read.Name = QStringLiteral("Azienda di prova");
    PrintLinesPerPage = 20;
    AnswersNo no;
    SetMessagePresenter(&no);
    KeepingPrinter printer;
    const int runs = once ? 1 : std::atoi(argv[2]);
    for (int run = 0; run < runs;) {
        const JournalBookProgress progress = ReadJournalBookProgress();
        const QDate printedTo = QDate::fromString(progress.printedTo, QStringLiteral("dd/MM/yyyy"));
        const QString day = (printedTo.isValid() ? printedTo.addDays(1) : QDate(2011, 1, 1)).toString(QStringLiteral("dd/MM/yyyy"));
        JournalBookChoices choices;
        choices.fromDate = day;
        choices.toDate = day;
        choices.firstLine = progress.nextLine;
        choices.options.sheetNumbers = true;
        choices.options.firstSheet = progress.nextSheet.value_or(0);
        choices.definitive = true;
        const std::optional<DefinitiveRun> done = PrintJournalBook(choices);
        if (done == DefinitiveRun::Busy || done == DefinitiveRun::Declined) {
            sched_yield();
            continue;
        }
        if (done != DefinitiveRun::Recorded) {
            SayWhatFailed("a definitive print");
            return 2;
        }
        if (!say("D " + DateToYmd(day).toLatin1() + '\n' + printedNumbers(printer.last)))
            return 1;
        ++run;
    }
    return 0;
}
