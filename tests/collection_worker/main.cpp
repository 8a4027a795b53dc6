// A copy of the program collecting open items of "Società Forlì", for the tests that run several
// copies at once and kill them. Item i of the pool is due on invoice i, of 100 + i euros.
//
//   collection-worker DATA_DIR race KEY
//       collects item KEY as chosen from the list when it was still open (the amount of the pool):
//       prints "P e" once posted as entry e, or "C" when another copy settled it first.
//   collection-worker DATA_DIR item KEY
//       collects the due date KEY of the customer's direct remittances whole, as chosen from the list
//       while open: prints "P e" once posted as entry e.
//   collection-worker DATA_DIR COPY FROM TO
//       collects items FROM to TO in that order, each as chosen while open, one in three with a
//       discount of 1 euro: prints "P i e" once item i is posted as entry e, "C i" when another
//       copy settled it first. Exits with 2 when an operation fails, saying why on standard error.
//   collection-worker DATA_DIR post KILL_AT
//       collects items 1 and 3 (the second with a discount) and ends itself with SIGKILL at write,
//       sync or file removal KILL_AT.
//   collection-worker DATA_DIR deferred FROM TO
//       collects the deferred-VAT invoices whose records are keyed FROM to TO, in that order, each
//       as chosen from the list while pending: prints "P i e" once record i is collected by entry
//       e, "C i" when another copy collected it first. Exits with 2 when a collection fails.
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/messages/ShowMessage.h"
#include "documents/CollectionPositions.h"
#include "documents/DeferredVatCollectionPositions.h"
#include "documents/DocumentRows.h"
#include "parties/ScheduleItems.h"
#include "support/WorkerCompany.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace {

// Tells a changed item from a failure: the refusal is the one message a collection may show here.
class Refusals : public MessagePresenter {
public:
    int present() override
    {
        refused = MessageBoxText.contains(QStringLiteral("da un'altra postazione"));
        return MessageResult::Ok;
    }
    void beep() override {}
    bool refused = false;
};

CollectionRow chosenRow(int i, Money discount = {})
{
    const Money amount = Money::fromCents(100 * (100 + i));
    CollectionRow row;
    row.invoiceNumber = QString::number(i);
    row.invoiceDate = QStringLiteral("01/03/2011");
    row.dueDate = QStringLiteral("31/03/2011");
    row.amount = amount - discount;
    row.amountText = DocumentAmountText(row.amount);
    row.discount = discount;
    row.discountText = discount.isZero() ? QString() : DocumentAmountText(discount);
    row.item = {QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("1%1").arg(i, 5, 10, QLatin1Char('0')),
                QStringLiteral("20110301"), QStringLiteral("00100"), amount.toDouble(), QStringLiteral("20110331"), {}, {}};
    return row;
}

// The due date `key` of "Società Forlì" as the list shows it, chosen whole; none when it is not
// listed.
std::optional<CollectionRow> listedRow(const QString& key)
{
    std::optional<CollectionRow> row;
    ScanAccountItems(ScheduleKind::CustomerRemittance, QStringLiteral("00100"), [&](const ScheduleItem& item) {
        if (item.key != key || !item.settlementDate.isEmpty())
            return;
        CollectionRow chosen;
        chosen.invoiceNumber = QString::number(item.reference.right(5).toInt());
        chosen.invoiceDate = YmdToDate(item.documentDate);
        chosen.dueDate = YmdToDate(item.dueDate);
        chosen.amount = Money::fromDouble(item.amount);
        chosen.amountText = DocumentAmountText(chosen.amount);
        chosen.item = item;
        row = chosen;
    });
    return row;
}

CollectionOutcome collect(const std::vector<CollectionRow>& chosen)
{
    CollectionRows rows;
    Money amount;
    for (std::size_t r = 0; r < chosen.size(); ++r) {
        rows[r] = chosen[r];
        amount += chosen[r].amount;
    }
    const CollectionHeader header{QStringLiteral("10/04/2011"), QStringLiteral("7"),          QStringLiteral("10/04/2011"),
                                  QStringLiteral("Incasso fattura"), QStringLiteral("Società Forlì"), QStringLiteral("Cassa"),
                                  amount};
    return PostCollection(CustomerCollection(), header, rows, CustomerCollectionPositions);
}

bool print(const char* format, int a, int b = 0)
{
    char text[48];
    const int length = std::snprintf(text, sizeof text, format, a, b);
    return write(STDOUT_FILENO, text, std::size_t(length)) == length;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 1;
    const QString mode = QString::fromLatin1(argv[2]);
    WorkerCompany company(argv[1], mode == QLatin1String("post") ? std::atoi(argv[3]) : 0);
    if (!company.open({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive}))
        return 1;
    Refusals refusals;
    SetMessagePresenter(&refusals);
    if (mode == QLatin1String("post"))
        return collect({chosenRow(1), chosenRow(3, Money::fromCents(100))}).posted ? 0 : 2;
    if (mode == QLatin1String("item")) {
        const auto row = listedRow(QString::fromLatin1(argv[3]));
        const CollectionOutcome outcome = row ? collect({*row}) : CollectionOutcome{};
        if (outcome.posted)
            return print("P %d\n", outcome.posted->entryNumber.toInt()) ? 0 : 1;
        SayWhatFailed("a collection of a listed due date");
        return 2;
    }
    if (mode == QLatin1String("race")) {
        const CollectionOutcome outcome = collect({chosenRow(std::atoi(argv[3]))});
        if (outcome.posted)
            return print("P %d\n", outcome.posted->entryNumber.toInt()) ? 0 : 1;
        if (outcome.itemsChanged && refusals.refused)
            return print("C\n", 0) ? 0 : 1;
        SayWhatFailed("a collection");
        return 2;
    }
    if (argc < 5)
        return 1;
    if (mode == QLatin1String("deferred")) {
        for (int i = std::atoi(argv[3]); i <= std::atoi(argv[4]); ++i) {
            refusals.refused = false;
            const DeferredVatCollectionInput input{QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("10/04/2011"),
                                                   QStringLiteral("Incasso fattura"), QStringLiteral("Cassa")};
            const DeferredVatCollectionOutcome outcome = CollectDeferredVatInvoice(input, DeferredVatCollectionSites);
            if (outcome.posted) {
                if (!print("P %d %d\n", i, outcome.posted->entryNumber.toInt()))
                    return 1;
            } else if (outcome.invoiceGone && refusals.refused) {
                if (!print("C %d\n", i))
                    return 1;
            } else {
                SayWhatFailed("a deferred-VAT collection");
                return 2;
            }
        }
        return 0;
    }
    const int copy = std::atoi(argv[2]);
    for (int i = std::atoi(argv[3]); i <= std::atoi(argv[4]); ++i) {
        refusals.refused = false;
        const CollectionOutcome outcome = collect({chosenRow(i, (i + copy) % 3 == 0 ? Money::fromCents(100) : Money())});
        if (outcome.posted) {
            if (!print("P %d %d\n", i, outcome.posted->entryNumber.toInt()))
                return 1;
        } else if (outcome.itemsChanged && refusals.refused) {
            if (!print("C %d\n", i))
                return 1;
        } else {
            SayWhatFailed("a collection");
            return 2;
        }
    }
    return 0;
}
