// A copy of the program that closes VAT months for good, or registers into them and cancels from
// them, for the tests of one copy closing a period while another works in it. Company "AB", year
// 2011; every line it registers or cancels is dated 15/03/2011, unless it is told another date.
//
//   period-worker DATA_DIR settle QUARTER [stop|giveup|reads TEXT|declines TEXT] [KILL_AT]
//       the definitive settlement of quarter QUARTER to the printer (a debit of any size is carried).
//   period-worker DATA_DIR settle-month MONTH [stop|giveup|reads TEXT|declines TEXT] [KILL_AT]
//       the same of month MONTH, on 10/04/2011 (the stored balances of elements 1 to 4 are months).
//   period-worker DATA_DIR register sales|purchases MONTH [stop|giveup|reads TEXT|declines TEXT] [KILL_AT]
//       the definitive print of month MONTH of register 1.
//   period-worker DATA_DIR book FIRST_LINE [stop|giveup|reads TEXT|declines TEXT] [KILL_AT]
//       the definitive print of the journal book from 01/01/2011 to 31/03/2011, its first line
//       numbered FIRST_LINE.
//       Each says "T line" for each line of the pages that reached the printer, "B text" for each
//       box shown, in order, "M text" for the last one, if any, then "O n", n the outcome
//       (SettlementOutcome, DefinitiveRun). With "stop" the copy stops itself (SIGSTOP) as
//       the printer dialog opens, for the test to look at the other copies while it waits there;
//       with "giveup" the pages never reach the printer (its dialog cancelled) and the copy stops
//       itself at the box that follows, until continued; with "reads" it stops itself at the first
//       box whose text begins with TEXT, until continued; "declines" does the same and answers that
//       box No; with KILL_AT it ends itself with SIGKILL at that write, sync or file removal. Every
//       other question is answered Yes.
//   period-worker DATA_DIR invoice|takings|manual|purchase|cancel|unknown-account|revise|collected|balance|credit FIRST COUNT [STOP_AT] [held] [read MS] [until-refused] [reads TEXT] [dated DATE]
//       registers sales invoices, takings of 122,00 on "Cassa Forlì" (VAT 22,00), manual sales
//       lines or manual purchase lines (protocol = number)
//       numbered FIRST to FIRST + COUNT - 1 of register 1, or cancels by hand the manual sales
//       lines of those numbers; or registers invoices whose row names an account not in the chart;
//       or revises invoices of those numbers changed since they were loaded (each registered and
//       loaded, then removed as from another copy, or, for a deferred-VAT invoice of April, collected);
//       or types each number by hand as March's VAT balance (element 3) or as the previous year's credit:
//       says "P n" once n is committed, "X n" when it was refused with a box (the message follows as "M text"). With STOP_AT the
//       copy stops itself (SIGSTOP) at that write, sync or file removal of its first request.
//       With "held" it takes the posting lock and stops itself before its first request, as a
//       posting that holds the lock and has not yet looked at its month; continued, it makes the
//       request under that lock, lets it go, and stops itself again at the box that follows, if
//       any, until continued. With "read MS" its user takes MS milliseconds to answer each box.
//       With "until-refused" it ends after its first refused request. With "reads" it stops itself
//       at the first box whose text begins with TEXT, until continued. With "dated" the invoices and
//       takings are dated DATE ("dd/mm/yyyy") in place of 15/03/2011.
//   period-worker DATA_DIR hold COUNTER MONTH
//       holds months 1 to MONTH closing, as a close recorded by COUNTER ("liqiva", "regiv1" ...)
//       does while it runs, then stops itself (SIGSTOP) until it is killed.
//   Exits with 2 when anything else fails, saying why on standard error.
#include "books/JournalBook.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/ItalianNames.h"
#include "core/dates/MonthNames.h"
#include "core/dates/Today.h"
#include "core/counters/PostingLock.h"
#include "core/entry/VatMonthsClosing.h"
#include "core/messages/ShowMessage.h"
#include "core/print/PrinterPort.h"
#include "documents/DeferredVatCollectionPositions.h"
#include "documents/DocumentPosting.h"
#include "documents/SalesInvoicePositions.h"
#include "documents/TakingsDraft.h"
#include "documents/TakingsPosting.h"
#include "documents/TakingsPositions.h"
#include "support/WorkerCompany.h"
#include "vat/RegisterPrint.h"
#include "vat/SettlementRun.h"
#include "vat/VatBalanceStore.h"
#include "vat/VatCancellation.h"

#include <QGuiApplication>

#include <csignal>
#include <optional>
#include <poll.h>
#include <cstdlib>
#include <unistd.h>
#include <utility>

namespace {

bool say(const QByteArray& text)
{
    return write(STDOUT_FILENO, text.constData(), std::size_t(text.size())) == text.size();
}

// The user who confirms every question and keeps the last message shown; or one who takes until
// the copy is continued to answer.
class Answers : public MessagePresenter {
public:
    int present() override
    {
        last = MessageBoxText;
        shown << MessageBoxText;
        bool no = false;
        if (!slowFrom.isEmpty() && MessageBoxText.startsWith(slowFrom)) {
            slowFrom.clear();
            slow = true;
            no = declines;
        }
        if (std::exchange(slow, false))
            raise(SIGSTOP);
        if (readingMs > 0)
            poll(nullptr, 0, readingMs);  // the user reads the box
        return no ? MessageResult::No : MessageResult::Yes;
    }
    void beep() override {}
    QString last;
    QStringList shown;  // every box, in order
    bool slow = false;
    QString slowFrom;  // the text of the box the user takes until the copy is continued to answer
    bool declines = false;  // that box answered No
    int readingMs = 0;
};

// The printer that may keep the copy waiting at its dialog, or as it takes the pages when no
// dialog comes first, and that keeps the pages it was sent.
class WaitingPrinter : public PrinterPort {
public:
    // `cancelling`: the user who cancels the dialog, and then takes until the copy is continued to
    // answer the box that follows.
    WaitingPrinter(bool stops, Answers* cancelling) : m_stops(stops), m_cancelling(cancelling) { SetPrinterPort(this); }
    ~WaitingPrinter() override { SetPrinterPort(nullptr); }
    bool choosePrinter() override
    {
        waitOnce();
        return !cancel();
    }
    bool print(const PageDocument& document) override
    {
        waitOnce();
        if (cancel())
            return false;
        for (int page = 1; page <= document.pageCount(); ++page) {
            for (const QString& line : document.pageText(page))
                printed += "T " + line.toUtf8() + '\n';
        }
        return true;
    }
    QByteArray printed;

private:
    bool cancel()
    {
        if (m_cancelling)
            m_cancelling->slow = true;
        return m_cancelling != nullptr;
    }
    void waitOnce()
    {
        if (std::exchange(m_stops, false))
            raise(SIGSTOP);
    }
    bool m_stops;
    Answers* m_cancelling;
};

int close(const QList<QByteArray>& args, bool stops, bool givesUp, Answers& answers)
{
    WaitingPrinter printer(stops, givesUp ? &answers : nullptr);
    int outcome = -1;
    if (args[0] == "settle" || args[0] == "settle-month") {
        SettlementRequest request;
        if (args[0] == "settle") {
            request.span = SettlementSpan::Quarter;
            request.quarter = args[1].toInt();
        } else {
            request.month = args[1].toInt();
            FixToday(QDate(2011, 4, 10));
        }
        request.minimumDebit = 1e9;
        outcome = int(RunPeriodicSettlement(request, true, false));
    } else if (args[0] == "book") {
        JournalBookChoices choices;
        choices.fromDate = QStringLiteral("01/01/2011");
        choices.toDate = QStringLiteral("31/03/2011");
        choices.firstLine = args[1].toInt();
        choices.definitive = true;
        if (const std::optional<DefinitiveRun> done = PrintJournalBook(choices))
            outcome = int(*done);
    } else {
        RegisterPrintChoices choices;
        choices.book = args[1] == "sales" ? VatRegisterBook::Sales : VatRegisterBook::Purchases;
        choices.month = args[2].toInt();
        choices.heading = RegisterHeadingText(choices.book, choices.vatRegister, choices.month);
        choices.definitive = true;
        if (const std::optional<DefinitiveRun> done = PrintVatRegister(choices))
            outcome = int(*done);
    }
    QByteArray boxes;
    for (const QString& text : answers.shown)
        boxes += "B " + text.toUtf8() + '\n';
    const QByteArray message = answers.last.isEmpty() ? QByteArray() : "M " + answers.last.toUtf8() + '\n';
    return say(printer.printed + boxes + message + "O " + QByteArray::number(outcome) + '\n') ? 0 : 1;
}

const QString March = QStringLiteral("15/03/2011");

// Sales invoice `number` of one row on `account`: 100 plus the number in cents, at 22 %.
DocumentDraft invoice(int number, const QString& account = QStringLiteral("Vendita merci"), const DocumentKind& kind = SalesInvoiceKind,
                      const QString& date = March)
{
    DocumentRows rows;
    const Money taxable = Money::fromCents(10000 + number);
    rows[0] = DocumentRow{account, taxable, QStringLiteral("01"), VatAmount(taxable, 22)};
    const DocumentHeader header{date, QStringLiteral("1"), QString::number(number), date, QStringLiteral("Fattura vendita"),
                                QStringLiteral("Società Forlì"), DocumentTotal(rows)};
    return MakeDocumentDraft(kind, header, rows);
}

// Invoice `number` registered and loaded for its revision, then, as by another copy meanwhile,
// removed; or, a deferred-VAT invoice of April, collected. The revision is then confirmed as loaded.
bool reviseChangedMeanwhile(int number, bool collected)
{
    const DocumentKind& kind = collected ? DeferredVatSalesInvoiceKind : SalesInvoiceKind;
    const DocumentDraft draft = collected ? invoice(number, QStringLiteral("Vendita merci"), kind, QStringLiteral("15/04/2011")) : invoice(number);
    const std::optional<PostedEntry> posted = PostDocument(draft, SalesInvoicePositions);
    const std::optional<LoadedDocument> shown = posted ? LoadDocument(posted->entryNumber, kind, SalesInvoicePositions) : std::nullopt;
    if (!shown)
        return false;
    if (collected) {
        const std::vector<PendingDeferredVatLine> pending = PendingDeferredVatInvoices();
        const DeferredVatCollectionInput collection{pending.empty() ? QString() : pending.front().key, QStringLiteral("15/04/2011"),
                                                    QStringLiteral("Incasso fattura"), QStringLiteral("Vendita merci")};
        if (!CollectDeferredVatInvoice(collection, DeferredVatCollectionSites).posted)
            return false;
    } else if (!RemoveDocument(*shown, SalesInvoicePositions)) {
        return false;
    }
    return ReplaceDocument(*shown, draft, SalesInvoicePositions).has_value();
}

ManualVatLine manualLine(const QByteArray& kind, int number)
{
    const bool purchase = kind == "purchase";
    const Money taxable = Money::fromCents(10000 + number);
    return {.kind = purchase ? ManualRegister::Purchases : ManualRegister::Sales,
            .vatRegister = QStringLiteral("1"),
            .registrationDate = QStringLiteral("15/03/2011"),
            .documentNumber = number,
            .documentDate = QStringLiteral("15/03/2011"),
            .protocol = purchase ? number : 0,
            .partyName = purchase ? QStringLiteral("Verdi Snc") : QStringLiteral("Società Forlì"),
            .taxable = taxable,
            .vatCode = QStringLiteral("01"),
            .vat = VatAmount(taxable, 22),
            .deferredVat = false};
}

// Takings `number` of 122,00 at 22 %, dated `date`.
DocumentDraft takings(int number, const QString& date)
{
    DocumentRows rows;
    rows[0] = DocumentRow{QStringLiteral("Vendita merci"), Money::fromCents(10000), QStringLiteral("01"), Money::fromCents(2200)};
    const DocumentHeader header{date, QStringLiteral("1"), QString::number(number), date, QStringLiteral("Corrispettivo"),
                                QStringLiteral("Cassa Forlì"), DocumentTotal(rows)};
    return MakeTakingsDraft(header, rows);
}

// Registers or cancels one request, an invoice or takings dated `date`; true when it was committed.
bool request(const QByteArray& kind, int number, const QString& date)
{
    if (kind == "invoice")
        return PostDocument(invoice(number, QStringLiteral("Vendita merci"), SalesInvoiceKind, date), SalesInvoicePositions).has_value();
    if (kind == "takings") {
        DocumentDraft draft = takings(number, date);
        return PostTakings(draft, TakingsEntryPositions).has_value();
    }
    if (kind == "unknown-account")
        return PostDocument(invoice(number, QStringLiteral("Merci cessate")), SalesInvoicePositions).has_value();
    if (kind == "revise" || kind == "collected")
        return reviseChangedMeanwhile(number, kind == "collected");
    if (kind == "balance") {
        SettlementRequest march;
        march.month = 3;
        return ChangePeriodBalance(march, number);
    }
    if (kind == "credit")
        return StorePreviousYearCredit(number);
    if (kind != "cancel")
        return RegisterManualVatLine(manualLine(kind, number)) == ManualVatResult::Written;
    const RegisterDocument document{ManualRegister::Sales, QStringLiteral("1"), number, QStringLiteral("15/03/2011")};
    const std::optional<FoundDocument> found = FindRegisterDocument(document);
    return found && !found->lineKeys.empty() && DeleteRegisterDocument(document, *found);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);  // the page layout measures the print font
    QList<QByteArray> args;
    for (int i = 2; i < argc; ++i)
        args.push_back(argv[i]);
    const bool closes = args[0] == "settle" || args[0] == "settle-month" || args[0] == "register" || args[0] == "book";
    // What follows a close's own arguments: "stop", "giveup", "reads" or "declines", then the write to be killed at.
    const qsizetype options = args[0] == "register" ? 3 : 2;
    const bool stops = closes && args.value(options) == "stop";
    const bool givesUp = closes && args.value(options) == "giveup";
    const bool declines = closes && args.value(options) == "declines";
    const bool reads = closes && (args.value(options) == "reads" || declines);
    WorkerCompany company(argv[1], closes ? args.value(options + int(stops || givesUp) + 2 * int(reads)).toInt() : 0);
    if (!company.open({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::VatCodeArchive}))
        return 1;
    for (int month = 1; month <= 12; ++month)
        MonthNames[month] = QString::fromUtf8(ItalianMonthNames[month - 1]);
    CompanyArchive.Read.Name = QStringLiteral("Azienda di prova");
    Answers answers;
    SetMessagePresenter(&answers);
    if (reads)
        answers.slowFrom = QString::fromUtf8(args.value(options + 1));
    answers.declines = declines;
    if (closes)
        return close(args, stops, givesUp, answers);
    if (args[0] == "hold") {
        const VatMonthsClosing closing(QString::fromLatin1(args[1]), args[2].toInt());
        if (!closing.held()) {
            SayWhatFailed("holding the months");
            return 2;
        }
        raise(SIGSTOP);
        return 0;
    }
    // What follows FIRST COUNT: the write to stop at, "held", "read" MS, "dated" DATE, in any order.
    std::optional<PostingLock> held;
    bool untilRefused = false;
    QString date = March;
    for (qsizetype i = 3; i < args.size(); ++i) {
        if (args[i] == "held")
            held.emplace();
        else if (args[i] == "until-refused")
            untilRefused = true;
        else if (args[i] == "read")
            answers.readingMs = args.value(++i).toInt();
        else if (args[i] == "reads")
            answers.slowFrom = QString::fromUtf8(args.value(++i));
        else if (args[i] == "dated")
            date = QString::fromLatin1(args.value(++i));
        else
            company.stopAt(args[i].toInt());
    }
    if (held) {
        if (!held->acquired()) {
            SayWhatFailed("taking the posting lock");
            return 2;
        }
        raise(SIGSTOP);
        answers.slow = true;
    }
    const int first = args[1].toInt();
    for (int number = first; number < first + args[2].toInt(); ++number) {
        answers.last.clear();
        const bool committed = request(args[0], number, date);
        held.reset();
        answers.slow = false;
        if (committed) {
            if (!say("P " + QByteArray::number(number) + '\n'))
                return 1;
        } else if (!answers.last.isEmpty()) {
            if (!say("X " + QByteArray::number(number) + "\nM " + answers.last.toUtf8() + '\n'))
                return 1;
            if (untilRefused)
                break;
        } else {
            SayWhatFailed(args[0].constData());
            return 2;
        }
    }
    return 0;
}
