/*
 * Turns the chart's balances into the lines of a year-end entry and gives the journal posting
 * engine three steps to run: check the year's mark, make the lines, write the mark. The steps
 * share one year status record, which the first reads and the last changes and writes back, so
 * their order matters. A step that stops the run for a known cause sets the outcome itself;
 * otherwise the outcome stays at Failed unless the engine returns a posted entry.
 */
#include "yearend/ClosingEntries.h"

#include "accounts/ChartScan.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"
#include "core/money/Money.h"
#include "journal/JournalPosting.h"
#include "yearend/OtherYear.h"

#include <vector>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadStatus = CallSite(Read, ArchiveDefs::YearStatusArchive, 5900);
constexpr ArchiveCallSite ReadChart = CallSite(Read, ArchiveDefs::AccountArchive, 5901);
constexpr ArchiveCallSite WriteStatus = CallSite(Write, ArchiveDefs::YearStatusArchive, 5902);
} // namespace site

JournalPostingPositions Positions()
{
    JournalPostingPositions positions;
    positions.entryNumberRead = 5903;
    positions.lineCounter = {5904, 5905};
    positions.accountLookup = 5906;
    positions.lineInsert = 5907;
    positions.rowCounter = {5908, 5909};
    positions.rowInsert = 5910;
    positions.unlock = 5911;
    positions.commit = 5912;
    return positions;
}

// The result refers into `status` itself, so one function serves both to test the mark and to set
// it.
QString& Mark(YearStatusRecord& status, ClosingKind kind)
{
    switch (kind) {
    case ClosingKind::IncomeStatement: return status.IncomeAccountsClosed;
    case ClosingKind::BalanceSheet: return status.BalanceAccountsClosed;
    case ClosingKind::Opening: break;
    }
    return status.OpeningEntryMade;
}

QString OwnLineDescription(ClosingKind kind)
{
    switch (kind) {
    case ClosingKind::IncomeStatement: return QStringLiteral("Chiusura a profitti e perdite");
    case ClosingKind::BalanceSheet: return QStringLiteral("Chiusura conto");
    case ClosingKind::Opening: break;
    }
    return QStringLiteral("Bilancio apertura");
}

struct Account {
    QString code;
    QString name;
    FourDecimalAmount amount;  // signed: the balance (or opening balance) as it stands
};

// The accounts the run closes, in name order, with their amounts under the lock.
std::optional<std::vector<Account>> QualifyingAccounts(ClosingKind kind)
{
    // The opening entry takes the same nature as the balance-sheet closing; the two differ in the
    // balance they read.
    const QString nature = kind == ClosingKind::IncomeStatement ? QStringLiteral("e") : QStringLiteral("p");
    std::vector<Account> accounts;
    const std::int16_t status = ScanChart(1, QString(), [&](const QString& code, const AccountRecord& account) {
        // Postings on an account also reach its mastro ("m") and conto ("cc"), so lines of their
        // own would count the same balances twice. Returning true only skips the record and lets
        // the scan go on.
        if (account.Level == QLatin1String("m") || account.Level == QLatin1String("cc") || account.Nature != nature)
            return true;
        const FourDecimalAmount amount =
            FourDecimalAmount::fromDouble(kind == ClosingKind::Opening ? account.OpeningBalance : account.ClosingBalance);
        if (!amount.isZero())
            accounts.push_back({code, account.Name, amount});
        return true;
    });
    // NotFound is an ordinary end of the scan. An empty list is therefore a valid answer, and no
    // value means that the chart could not be read.
    if (status != ArchiveStatus::Ok && status != ArchiveStatus::NotFound && !ArchiveCallOk(site::ReadChart, status))
        return std::nullopt;
    return accounts;
}

// Finds the code through index 1, which is by name. An empty name, an unknown name, a failed read
// and a level other than "s" all give no value, and nothing is reported here.
std::optional<QString> TransitCode(const QString& name)
{
    AccountRecord account;
    QString indexKey, code;
    if (name.isEmpty()
        || VmxGet(AccountArchive.Handle, 1, ReadMode::Equal, name, indexKey, code, account) != ArchiveStatus::Ok
        || account.Level != QLatin1String("s"))
        return std::nullopt;
    return code;
}

Money Euros(FourDecimalAmount amount)
{
    return Money::fromDouble(amount.toDouble());
}

} // namespace

QString ClosingEntryKind(ClosingKind kind)
{
    switch (kind) {
    case ClosingKind::IncomeStatement: return QStringLiteral("ce");
    case ClosingKind::BalanceSheet: return QStringLiteral("cp");
    case ClosingKind::Opening: break;
    }
    return QStringLiteral("ap");
}

bool IsTransitSubAccount(const QString& name)
{
    return TransitCode(name).has_value();
}

ClosingResult PostClosingEntry(const ClosingRequest& request)
{
    ClosingResult result;
    const ClosingKind kind = request.kind;
    EntryDraft draft;
    draft.registrationDate = request.registrationDate;
    draft.documentDate = request.registrationDate;
    draft.documentNumber = request.documentNumber;
    draft.linesAddWords = false;
    draft.kind = ClosingEntryKind(kind);

    YearStatusRecord status;
    EntryPostingSteps steps;
    // The mark is read under the lock because another copy could otherwise post the same entry
    // between the check and the posting.
    steps.checkUnderLock = [&] {
        if (!ReadYearStatus(YearStatusArchive.Handle, status, site::ReadStatus))
            return false;
        if (Mark(status, kind) != YearStepDone)
            return true;
        result.outcome = ClosingOutcome::AlreadyDone;
        Beep();
        ShowMessage(QStringLiteral("Operazione già effettuata"), 48, QStringLiteral("Errore"));
        return false;
    };
    steps.linesUnderLock = [&]() -> std::optional<std::vector<EntryDraftLine>> {
        // Looked up again under the lock, since the chart may have changed after the caller
        // checked the name.
        const std::optional<QString> transit = TransitCode(request.transitName);
        if (!transit) {
            result.outcome = ClosingOutcome::BadTransit;
            return std::nullopt;
        }
        const auto accounts = QualifyingAccounts(kind);
        if (!accounts)
            return std::nullopt;
        // What the run has put on the transit account before its own turn comes.
        FourDecimalAmount transitMoved;
        std::vector<EntryDraftLine> lines;
        for (const Account& account : *accounts) {
            // With 100 already moved to the transit account and a balance of 20 in the chart, its
            // amount becomes 120. An opening balance is taken as it stands, because lines do not
            // change it.
            FourDecimalAmount amount = account.amount;
            if (account.code == *transit && kind != ClosingKind::Opening)
                amount += transitMoved;
            if (amount.isZero())
                continue;
            // The line holds the size alone; the sign decides the side just below.
            const Money euros = Euros(amount.units() < 0 ? -amount : amount);
            // A balance is closed on the side that zeroes it; an opening balance opens on its own side.
            const bool ownDebit = kind == ClosingKind::Opening ? amount.units() > 0 : amount.units() < 0;
            EntryDraftLine own;
            own.accountCode = account.code;
            own.accountName = account.name;
            own.description = OwnLineDescription(kind);
            (ownDebit ? own.debit : own.credit) = euros;
            own.writtenNotPosted = kind == ClosingKind::Opening;
            own.withoutOpenItem = true;
            EntryDraftLine counter;
            counter.accountCode = *transit;
            counter.accountName = request.transitName;
            counter.description = account.name;
            (ownDebit ? counter.credit : counter.debit) = euros;
            // Summed from the converted euros and not from `amount`, so that it matches what the
            // lines really put on the transit account.
            transitMoved += ownDebit ? -FourDecimalAmount::fromMoney(euros) : FourDecimalAmount::fromMoney(euros);
            // The account's line must come before its counterpart: the balance rebuild leaves out
            // the first line of each "ap" pair.
            lines.push_back(std::move(own));
            lines.push_back(std::move(counter));
        }
        if (lines.empty()) {
            result.outcome = ClosingOutcome::NothingToClose;
            return std::nullopt;
        }
        return lines;
    };
    steps.addRecords = [&](const PostedEntry&) {
        // Changes the record read by the first step, so the members not touched here are written
        // back as they were found.
        Mark(status, kind) = YearStepDone;
        if (kind == ClosingKind::Opening)
            status.OpeningEntryDate = DateToYmd(request.registrationDate);
        return WriteYearStatus(YearStatusArchive.Handle, status, site::WriteStatus);
    };

    const std::optional<PostedEntry> posted = PostJournalEntry(draft, Positions(), steps);
    if (posted) {
        result.outcome = ClosingOutcome::Posted;
        result.posted = *posted;
    }
    return result;
}
