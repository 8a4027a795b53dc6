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
//   collection-worker DATA_DIR chosen collection|payment|onaccount KEY
//       reads the open due date KEY of "Società Forlì" (of "Società Forlì Forniture" for a payment)
//       as the list shows it and chooses it: whole for a collection or a payment, 10,00 on account
//       of it for "onaccount". Prints "S" and stops itself (SIGSTOP) until continued, then posts:
//       prints "P e" once posted as entry e, or "C" when it was refused because another copy
//       changed the due date meanwhile.
//   collection-worker DATA_DIR change KEY held|KILL_AT
//       reads the customer's direct-remittance due date KEY as the change window lists it and
//       moves it ten days on, its amount as read: with "held" it first prints "S" and stops itself
//       until continued; with KILL_AT it ends itself at that write, sync or file removal. Prints
//       "W" once written, "C" when another copy changed the due date meanwhile, "R" when one
//       removed it.
//   collection-worker DATA_DIR delete KEY
//       reads the customer's direct-remittance due date KEY as the change window lists it, prints
//       "S" and stops itself until continued, then deletes it as "&Elimina" does: prints "D" once
//       deleted, "C" when another copy changed it meanwhile, "R" when one removed it.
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
#include "parties/OpenItemLines.h"
#include "parties/ScheduleChange.h"
#include "parties/ScheduleItems.h"
#include "parties/ScheduleList.h"
#include "support/WorkerCompany.h"

#include <QDate>
#include <QString>

#include <csignal>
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

bool print(const char* format, int a, int b = 0)
{
    char text[48];
    const int length = std::snprintf(text, sizeof text, format, a, b);
    return write(STDOUT_FILENO, text, std::size_t(length)) == length;
}

// The open due date `key` of the party `code` as the list shows it, chosen whole; none when it is
// not listed.
std::optional<CollectionRow> listedRow(const QString& key, ScheduleKind kind = ScheduleKind::CustomerRemittance,
                                       const QString& code = QStringLiteral("00100"))
{
    std::optional<CollectionRow> row;
    ScanAccountItems(kind, code, [&](const ScheduleItem& item) {
        if (item.key != key || !item.settlementDate.isEmpty())
            return;
        CollectionRow chosen;
        chosen.invoiceNumber = ScheduleInvoiceNumber(kind, item.reference);
        chosen.invoiceDate = YmdToDate(item.documentDate);
        chosen.dueDate = YmdToDate(item.dueDate);
        chosen.amount = Money::fromDouble(item.amount);
        chosen.amountText = DocumentAmountText(chosen.amount);
        chosen.item = item;
        row = chosen;
    });
    return row;
}

CollectionHeader headerOf(Money amount, bool payment = false)
{
    return {QStringLiteral("10/04/2011"),
            QStringLiteral("7"),
            QStringLiteral("10/04/2011"),
            payment ? QStringLiteral("Pagamento fattura") : QStringLiteral("Incasso fattura"),
            payment ? QStringLiteral("Società Forlì Forniture") : QStringLiteral("Società Forlì"),
            QStringLiteral("Cassa"),
            amount};
}

CollectionOutcome collect(const std::vector<CollectionRow>& chosen, bool payment = false)
{
    CollectionRows rows;
    Money amount;
    for (std::size_t r = 0; r < chosen.size(); ++r) {
        rows[r] = chosen[r];
        amount += chosen[r].amount;
    }
    return PostCollection(payment ? SupplierPayment() : CustomerCollection(), headerOf(amount, payment), rows,
                          payment ? SupplierPaymentPositions : CustomerCollectionPositions);
}

// "P e" once posted as entry e, "C" when refused because another copy changed an item; the exit
// status.
int sayPosted(const CollectionOutcome& outcome, const Refusals& refusals, const char* what)
{
    if (outcome.posted)
        return print("P %d\n", outcome.posted->entryNumber.toInt()) ? 0 : 1;
    if (outcome.itemsChanged && refusals.refused)
        return print("C\n", 0) ? 0 : 1;
    SayWhatFailed(what);
    return 2;
}

// The "chosen" mode: the due date chosen, the copy held until continued, then posted.
int postChosen(const QString& how, const QString& key, const Refusals& refusals)
{
    const bool payment = how == QLatin1String("payment");
    const auto row = payment ? listedRow(key, ScheduleKind::Supplier, QStringLiteral("00200")) : listedRow(key);
    if (!row || !print("S\n", 0))
        return 2;
    raise(SIGSTOP);
    CollectionOutcome outcome;
    if (how == QLatin1String("onaccount")) {
        const Money onAccount = Money::fromCents(1000);
        const OnAccountAmount amount{headerOf(onAccount), DocumentAmountText(onAccount), row->invoiceNumber, row->invoiceDate};
        outcome = PostOnAccount(CustomerCollection(), amount, {row->item, row->invoiceNumber, row->invoiceDate}, row->amount - onAccount,
                                row->dueDate, OnAccountCollectionPositions);
    } else {
        outcome = collect({*row}, payment);
    }
    return sayPosted(outcome, refusals, "a collection of a chosen due date");
}

// The due date `key` as the change window lists it; with `held`, "S" printed and the copy stopped
// until continued.
std::optional<ScheduleItem> listedForChange(const QString& key, bool held)
{
    std::optional<ScheduleItem> listed;
    for (const ScheduleRow& row : FillScheduleList(ScheduleKind::CustomerRemittance, QStringLiteral("01/01/2011"), ScheduleLayout::Change)) {
        if (row.item.key == key)
            listed = row.item;
    }
    if (listed && held) {
        if (!print("S\n", 0))
            return std::nullopt;
        raise(SIGSTOP);
    }
    return listed;
}

// The "delete" mode: the due date as listed deleted.
int deleteListed(const QString& key)
{
    const auto listed = listedForChange(key, true);
    if (!listed)
        return 2;
    switch (DeleteScheduleItem(ScheduleKind::CustomerRemittance, *listed)) {
    case ItemWrite::Done: return print("D\n", 0) ? 0 : 1;
    case ItemWrite::Changed: return print("C\n", 0) ? 0 : 1;
    case ItemWrite::Removed: return print("R\n", 0) ? 0 : 1;
    case ItemWrite::Failed: break;
    }
    SayWhatFailed("a deletion of a listed due date");
    return 2;
}

// The "change" mode: the due date as listed moved ten days on.
int changeListed(const QString& key, bool held)
{
    const auto listed = listedForChange(key, held);
    if (!listed)
        return 2;
    const QString due = QDate::fromString(listed->dueDate, QStringLiteral("yyyyMMdd")).addDays(10).toString(QStringLiteral("dd/MM/yyyy"));
    switch (ChangeScheduleItem(ScheduleKind::CustomerRemittance, *listed, listed->amount, due)) {
    case ItemWrite::Done: return print("W\n", 0) ? 0 : 1;
    case ItemWrite::Changed: return print("C\n", 0) ? 0 : 1;
    case ItemWrite::Removed: return print("R\n", 0) ? 0 : 1;
    case ItemWrite::Failed: break;
    }
    SayWhatFailed("a change of a listed due date");
    return 2;
}


} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 1;
    const QString mode = QString::fromLatin1(argv[2]);
    const bool killedChange = mode == QLatin1String("change") && argc > 4 && std::atoi(argv[4]) > 0;
    WorkerCompany company(argv[1], mode == QLatin1String("post") ? std::atoi(argv[3]) : killedChange ? std::atoi(argv[4]) : 0);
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
    if (mode == QLatin1String("delete"))
        return deleteListed(QString::fromLatin1(argv[3]));
    if (mode == QLatin1String("race")) {
        return sayPosted(collect({chosenRow(std::atoi(argv[3]))}), refusals, "a collection");
    }
    if (argc < 5)
        return 1;
    if (mode == QLatin1String("chosen"))
        return postChosen(QString::fromLatin1(argv[3]), QString::fromLatin1(argv[4]), refusals);
    if (mode == QLatin1String("change"))
        return changeListed(QString::fromLatin1(argv[3]), !killedChange);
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
