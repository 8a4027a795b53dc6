// A copy of the program that registers purchase invoices or takings, for the tests that run
// several copies at once and kill them.
//
//   purchase-worker DATA_DIR COUNT [takings]
//       registers COUNT invoices of "Società Forlì Forniture" in register 1 of company "AB", year
//       2011, as a bookkeeper does with several workstations: each takes the protocol proposed
//       from the counter "prot1" and, when another copy registered it meanwhile, answers Yes to
//       the offer of the first free one. Prints "P p e" once the invoice of protocol p is
//       committed as entry e. With "takings", registers COUNT takings on "Cassa Forlì" in
//       register 1 the same way, numbered from the counter "co1". Exits with 2 when a posting
//       fails, saying why on standard error.
//   purchase-worker DATA_DIR typed takings|purchase NUMBER [asks|declines] [KILL_AT]
//       registers one document in register 1, takings or an invoice, with the number or protocol
//       NUMBER typed. Says "Q" as each question about a number registered meanwhile is shown, then
//       "P p e" once the document of number p is committed as entry e, or "X" when nothing was
//       posted. With "asks" the copy stops itself (SIGSTOP) at the first question, until continued,
//       and answers it Yes; with "declines" it answers it No once continued. Every other question is
//       answered Yes. With KILL_AT it ends itself with SIGKILL at that write, sync or file removal.
//   purchase-worker DATA_DIR remove ENTRY KILL_AT
//       removes the purchase document of entry ENTRY, as its revision window's "&Elimina" does,
//       and ends itself with SIGKILL at write, sync or file removal KILL_AT.
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "documents/PurchasePositions.h"
#include "documents/TakingsPositions.h"
#include "support/WorkerCompany.h"

#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <utility>
#include <unistd.h>

namespace {

// Two rows: a deductible one and a non-deductible one.
PurchaseDraft invoice(const QString& protocol, qint64 a, qint64 b)
{
    DocumentRows rows;
    const auto row = [](const char* account, qint64 cents, const char* code, int rate) {
        const Money taxable = Money::fromCents(cents);
        return DocumentRow{QString::fromUtf8(account), taxable, QLatin1String(code), VatAmount(taxable, rate)};
    };
    rows[0] = row("Acquisto merci", a, "01", 22);
    rows[1] = row("Spese telefoniche", b, "10", 22);
    const DocumentHeader header{QStringLiteral("15/03/2011"), QStringLiteral("1"),
                                protocol,  // the supplier's number: one invoice each
                                QStringLiteral("10/03/2011"), QStringLiteral("Fattura acquisto"),
                                QStringLiteral("Società Forlì Forniture"), DocumentTotal(rows)};
    return MakePurchaseDraft(header, protocol, rows, false, std::nullopt, PurchaseDueDates::FromTerms);
}

// Takings of two rows typed with their VAT: one at 22 %, one at 10 %.
DocumentDraft takings(const QString& number, qint64 a, qint64 b)
{
    DocumentRows rows;
    const auto row = [](const char* account, qint64 cents, const char* code, int rate) {
        const ExtractedVat split = ExtractVat(Money::fromCents(cents), rate);
        return DocumentRow{QString::fromUtf8(account), split.net, QLatin1String(code), split.vat};
    };
    rows[0] = row("Vendita merci", a, "01", 22);
    rows[1] = row("Prestazioni di servizi", b, "02", 10);
    const DocumentHeader header{QStringLiteral("15/03/2011"), QStringLiteral("1"),  number, QStringLiteral("15/03/2011"),
                                QStringLiteral("Corrispettivo"), QStringLiteral("Cassa Forlì"), DocumentTotal(rows)};
    return MakeTakingsDraft(header, rows);
}

bool print(const char* format, int a = 0, int b = 0)
{
    char text[48];
    const int length = std::snprintf(text, sizeof text, format, a, b);
    return write(STDOUT_FILENO, text, std::size_t(length)) == length;
}

// Takes the first free number whenever the one proposed was registered meanwhile; the user of a
// typed number may first take until the copy is continued to answer, and then decline.
class YesToTheOffer : public MessagePresenter {
public:
    int present() override
    {
        if (MessageBoxText != ProtocolTakenQuestion && MessageBoxText != TakingsNumberTakenQuestion)
            return MessageResult::Ok;
        if (saysQuestions && !print("Q\n"))
            std::_Exit(1);
        if (std::exchange(stopsAtFirst, false)) {
            raise(SIGSTOP);
            if (declines)
                return MessageResult::No;
        }
        return MessageResult::Yes;
    }
    void beep() override {}
    bool saysQuestions = false;
    bool stopsAtFirst = false;
    bool declines = false;
};

// One document of register 1 with the number typed; 0 once said how it ended.
int registerTyped(char** argv, int argc, YesToTheOffer& answers)
{
    const bool takingsCopy = std::string_view(argv[3]) == "takings";
    const QString number = QString::fromLatin1(argv[4]);
    const std::string_view user = argc > 5 ? argv[5] : "";
    answers.saysQuestions = true;
    answers.stopsAtFirst = user == "asks" || user == "declines";
    answers.declines = user == "declines";
    std::optional<PostedEntry> posted;
    QString registered;
    if (takingsCopy) {
        DocumentDraft draft = takings(number, 12200, 1100);
        posted = PostTakings(draft, TakingsEntryPositions);
        registered = draft.header.number;
    } else {
        PurchaseDraft draft = invoice(number, 100000, 20000);
        posted = PostPurchaseDocument(draft, PurchaseInvoicePositions);
        registered = draft.protocol;
    }
    if (!posted)
        return print("X\n") ? 0 : 1;
    return print("P %d %d\n", registered.toInt(), posted->entryNumber.toInt()) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 1;
    const bool typed = argc > 4 && std::string_view(argv[2]) == "typed";
    const bool removal = argc > 4 && std::string_view(argv[2]) == "remove";
    WorkerCompany company(argv[1], typed ? std::atoi(argc > 6 ? argv[6] : argc > 5 ? argv[5] : "0") : removal ? std::atoi(argv[4]) : 0);
    if (!company.open({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::VatCodeArchive}))
        return 1;
    YesToTheOffer answers;
    SetMessagePresenter(&answers);
    if (typed)
        return registerTyped(argv, argc, answers);
    if (removal) {
        const auto loaded = LoadPurchaseDocument(QString::fromLatin1(argv[3]), RevisedPurchaseInvoicePositions);
        return loaded && RemovePurchaseDocument(*loaded, RevisedPurchaseInvoicePositions) ? 0 : 2;
    }
    std::mt19937 random(unsigned(::getpid()));
    std::uniform_int_distribution<qint64> cents(1, 999999);
    const bool takingsCopy = argc > 3 && std::string_view(argv[3]) == "takings";
    for (int n = std::atoi(argv[2]); n > 0; --n) {
        if (takingsCopy) {
            const auto proposed = ProposeRegisterNumber(QStringLiteral("co1"), TakingsEntryPositions.numberRead);
            if (!proposed) {
                SayWhatFailed("the proposal");
                return 2;
            }
            DocumentDraft draft = takings(QString::number(*proposed), cents(random), cents(random));
            const auto posted = PostTakings(draft, TakingsEntryPositions);
            if (!posted) {
                SayWhatFailed("a posting");
                return 2;
            }
            if (!print("P %d %d\n", draft.header.number.toInt(), posted->entryNumber.toInt()))
                return 1;
            continue;
        }
        const auto proposed = ProposeRegisterNumber(QStringLiteral("prot1"), PurchaseInvoicePositions.protocolRead);
        if (!proposed) {
            SayWhatFailed("the proposal");
            return 2;
        }
        PurchaseDraft draft = invoice(QString::number(*proposed), cents(random), cents(random));
        const auto posted = PostPurchaseDocument(draft, PurchaseInvoicePositions);
        if (!posted) {
            SayWhatFailed("a posting");
            return 2;
        }
        if (!print("P %d %d\n", draft.protocol.toInt(), posted->entryNumber.toInt()))
            return 1;
    }
    return 0;
}
