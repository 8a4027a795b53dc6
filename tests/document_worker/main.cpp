// A copy of the program that posts and revises sales invoices, ordinary and deferred-VAT ones, for
// the tests that run several copies at once and kill them.
//
//   document-worker DATA_DIR COPY FROM TO
//       posts invoices of "Società Forlì" numbered FROM to TO in register 1 of company "AB", year
//       2011, in that order, as every copy does: prints "P n e" once invoice n is committed as
//       entry e, or "D n" when another copy registered n first. Even copies post even numbers
//       with deferred VAT and odd numbers ordinary, odd copies the other way round. After about
//       one invoice in three it revises it with other amounts, printing "R e f" once entry e is
//       replaced by entry f. Exits with 2 when an operation fails, saying why on standard error.
//   document-worker DATA_DIR post|replace:N|same:N|party:N|renumber:N|remove:N KILL_AT
//       posts invoice 5 with deferred VAT, replaces entry N (with "same" by itself, only its
//       description changed, its box ticked; with "party" by itself for "Rossi Spa", with
//       "renumber" by itself under the next number, their box unticked) or removes entry N, and
//       ends itself with SIGKILL at write, sync or file removal KILL_AT.
//   document-worker DATA_DIR keep:N STOP_AT
//       replaces entry N as "replace" does but with its box unticked (its open due dates kept as
//       they stood, the difference shared among them), stopping itself (SIGSTOP) at the STOP_AT-th
//       moment inside the unit of work at which an archive file gives up its last lock, until
//       continued (0: never). Prints "M text" for each message shown, then "R" once the entry is
//       replaced or "N" when it is not.
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "documents/DocumentPosting.h"
#include "documents/SalesInvoicePositions.h"
#include "support/WorkerCompany.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <unistd.h>

namespace {

// Three rows on two revenue accounts and two VAT codes.
DocumentDraft invoice(const DocumentKind& kind, int number, qint64 a, qint64 b, qint64 c)
{
    DocumentRows rows;
    const auto row = [](const char* account, qint64 cents, const char* code, int rate) {
        const Money taxable = Money::fromCents(cents);
        return DocumentRow{QString::fromUtf8(account), taxable, QLatin1String(code), VatAmount(taxable, rate)};
    };
    rows[0] = row("Vendita merci", a, "01", 22);
    rows[1] = row("Vendita merci", b, "02", 10);
    rows[2] = row("Prestazioni di servizi", c, "01", 22);
    const DocumentHeader header{QStringLiteral("15/03/2011"), QStringLiteral("1"),  QString::number(number),
                                QStringLiteral("15/03/2011"), QStringLiteral("Fattura vendita"), QStringLiteral("Società Forlì"),
                                DocumentTotal(rows)};
    return MakeDocumentDraft(kind, header, rows);
}

// The invoice of entry `entry` read for its revision, of the kind its lines tell.
std::optional<LoadedDocument> loadInvoice(const QString& entry, const DocumentPositions& positions)
{
    auto loaded = LoadDocument(entry, SalesInvoiceKind, positions);
    if (loaded && loaded->entry.lines.front().second.Origin == DeferredVatSalesInvoiceKind.origin)
        loaded = LoadDocument(entry, DeferredVatSalesInvoiceKind, positions);
    return loaded;
}

const DocumentKind& kindOf(const LoadedDocument& loaded)
{
    return loaded.deferredVat ? DeferredVatSalesInvoiceKind : SalesInvoiceKind;
}

bool print(const char* format, int a = 0, int b = 0)
{
    char text[48];
    const int length = std::snprintf(text, sizeof text, format, a, b);
    return write(STDOUT_FILENO, text, std::size_t(length)) == length;
}

// Tells a refused number from a failure: the refusal is the one message a posting may show. With
// `says`, every message is printed too.
class Refusals : public MessagePresenter {
public:
    int present() override
    {
        refused = MessageBoxText == InvoiceAlreadyRegisteredText;
        if (says) {
            const QByteArray line = "M " + MessageBoxText.toUtf8().replace('\n', ' ') + '\n';
            if (write(STDOUT_FILENO, line.constData(), std::size_t(line.size())) != line.size())
                std::_Exit(1);
        }
        return MessageResult::Ok;
    }
    void beep() override {}
    bool refused = false;
    bool says = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 1;
    const QString mode = QString::fromLatin1(argv[2]).section(u':', 0, 0);
    const QString target = QString::fromLatin1(argv[2]).section(u':', 1);
    const bool keep = mode == QLatin1String("keep");
    const bool single = mode == QLatin1String("post") || mode == QLatin1String("replace") || mode == QLatin1String("same")
                     || mode == QLatin1String("party") || mode == QLatin1String("renumber")
                     || mode == QLatin1String("remove");
    WorkerCompany company(argv[1], single ? std::atoi(argv[3]) : 0);
    // Before any file is opened, so that the moments of every file are seen.
    if (keep && std::atoi(argv[3]) > 0)
        company.stopAtRelease(std::atoi(argv[3]));
    if (!company.open({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::VatCodeArchive}))
        return 1;
    Refusals refusals;
    SetMessagePresenter(&refusals);
    const DocumentPositions& positions = RevisedDeferredVatSalesInvoicePositions;
    if (keep) {
        refusals.says = true;
        const auto loaded = loadInvoice(target, positions);
        if (!loaded)
            return 2;
        DocumentDraft corrected = invoice(kindOf(*loaded), loaded->header.number.toInt(), 4321, 199, 1);
        corrected.dueDates.reset();
        return print(ReplaceDocument(*loaded, corrected, positions) ? "R\n" : "N\n") ? 0 : 1;
    }
    if (single) {
        if (mode == QLatin1String("post"))
            return PostDocument(invoice(DeferredVatSalesInvoiceKind, 5, 1234, 99, 100), DeferredVatSalesInvoicePositions) ? 0 : 2;
        const auto loaded = loadInvoice(target, positions);
        if (!loaded)
            return 2;
        if (mode == QLatin1String("remove"))
            return RemoveDocument(*loaded, positions) ? 0 : 2;
        if (mode == QLatin1String("same")) {
            DocumentHeader h = loaded->header;
            h.description = QStringLiteral("Fattura corretta");
            return ReplaceDocument(*loaded, MakeDocumentDraft(kindOf(*loaded), h, loaded->rows), positions) ? 0 : 2;
        }
        if (mode == QLatin1String("party") || mode == QLatin1String("renumber")) {
            DocumentHeader h = loaded->header;
            if (mode == QLatin1String("party"))
                h.partyName = QStringLiteral("Rossi Spa");
            else
                h.number = QString::number(h.number.toInt() + 1);
            DocumentDraft corrected = MakeDocumentDraft(kindOf(*loaded), h, loaded->rows);
            corrected.dueDates.reset();
            return ReplaceDocument(*loaded, corrected, positions) ? 0 : 2;
        }
        return ReplaceDocument(*loaded, invoice(kindOf(*loaded), loaded->header.number.toInt(), 4321, 199, 1), positions) ? 0 : 2;
    }
    if (argc < 5)
        return 1;
    const int copy = std::atoi(argv[2]);
    std::mt19937 random(unsigned(copy) * 7919u + unsigned(::getpid()));
    std::uniform_int_distribution<qint64> cents(1, 999999);
    for (int number = std::atoi(argv[3]); number <= std::atoi(argv[4]); ++number) {
        refusals.refused = false;
        const DocumentKind& kind = number % 2 == copy % 2 ? DeferredVatSalesInvoiceKind : SalesInvoiceKind;
        const auto posted = PostDocument(invoice(kind, number, cents(random), cents(random), cents(random)), DeferredVatSalesInvoicePositions);
        if (!posted && refusals.refused) {
            if (!print("D %d\n", number))
                return 1;
            continue;
        }
        if (!posted) {
            SayWhatFailed("a posting");
            return 2;
        }
        if (!print("P %d %d\n", number, posted->entryNumber.toInt()))
            return 1;
        if (random() % 3 != 0)
            continue;
        const auto loaded = loadInvoice(posted->entryNumber, positions);
        if (!loaded) {
            SayWhatFailed("loading an invoice");
            return 2;
        }
        const auto revised =
            ReplaceDocument(*loaded, invoice(kindOf(*loaded), number, cents(random), cents(random), cents(random)), positions);
        if (!revised) {
            SayWhatFailed("a revision");
            return 2;
        }
        if (!print("R %d %d\n", posted->entryNumber.toInt(), revised->entryNumber.toInt()))
            return 1;
    }
    return 0;
}
