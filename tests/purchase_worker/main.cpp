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
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "documents/PurchasePositions.h"
#include "documents/TakingsPositions.h"
#include "support/WorkerCompany.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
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

// Takes the first free number whenever the one proposed was registered meanwhile.
class YesToTheOffer : public MessagePresenter {
public:
    int present() override
    {
        return MessageBoxText == ProtocolTakenQuestion || MessageBoxText == TakingsNumberTakenQuestion ? MessageResult::Yes
                                                                                                     : MessageResult::Ok;
    }
    void beep() override {}
};

bool print(const char* format, int a, int b)
{
    char text[48];
    const int length = std::snprintf(text, sizeof text, format, a, b);
    return write(STDOUT_FILENO, text, std::size_t(length)) == length;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 1;
    WorkerCompany company(argv[1], 0);
    if (!company.open({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::VatCodeArchive}))
        return 1;
    YesToTheOffer answers;
    SetMessagePresenter(&answers);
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
