/*
 * Joins two readings into list rows: the accounts of the wanted type are taken from the chart
 * first, then the register lines are summed in a hash keyed by account code, and run() finally
 * walks the accounts and looks up their totals. The rows therefore keep the order of the chart
 * scan, which the hash could not give. Refused VAT choices return before an archive is touched,
 * and a failed archive call ends the run before a row is built. A Gathering serves one run, since
 * its accounts and totals are not cleared.
 */
#include "lists/YearlyGathering.h"

#include "accounts/ChartScan.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/money/Money.h"
#include "core/text/ListText.h"
#include "lists/ListSummary.h"
#include "yearend/OtherYear.h"

#include <QHash>

namespace {

using Outcome = GatheringResult::Outcome;

// Where the gathering reports the archive calls it makes itself.
namespace position {
// The numbers tell the calls apart in a report, so each must stay distinct. Both registers can
// share RegisterRead because the call site also names the archive.
constexpr int ChartRead = 1;
constexpr int RegisterRead = 2;
constexpr int NextYearOpen = 3;
constexpr int NextYearRead = 4;
constexpr int NextYearClose = 5;
} // namespace position

// The totals of one name, in the order of the supplier cells: Taxable, its VAT, VatIncluded,
// NonTaxable, Exempt, VatNotShown.
enum Total { Taxable, TaxableVat, VatIncluded, NonTaxable, Exempt, VatNotShown, TotalCount };
using Totals = std::array<Money, TotalCount>;

struct Party {
    QString code;
    QString name;
    QString vatNumber;
    QString taxCode;
};

// The groups each VAT code adds to, by the code in capitals; a code chosen in several combos (not
// all of them offered codes, or differing only in case) adds to each.
QHash<QString, std::vector<Total>> groupsByCode(const GatheringRequest& r)
{
    QHash<QString, std::vector<Total>> groups;
    // The key is put in capitals here and again when add() looks up a line's code; if only one
    // side did so, codes in small letters would drop out of the totals.
    const auto add = [&](const auto& combos, Total total) {
        for (const QString& text : combos)
            if (!text.isEmpty())
                groups[text.toUpper()].push_back(total);
    };
    add(r.choice.taxable, Taxable);
    add(r.choice.nonTaxable, NonTaxable);
    add(r.choice.exempt, Exempt);
    add(r.choice.vatNotShown, VatNotShown);
    // Customer rows have no cell for this total, so for customers these combos are not read: a
    // code chosen only there counts nowhere.
    if (r.kind == AnnualListKind::Suppliers)
        add(r.choice.vatIncluded, VatIncluded);
    return groups;
}

class Gathering {
public:
    explicit Gathering(const GatheringRequest& request) : r(request), groups(groupsByCode(request)) {}

    GatheringResult run()
    {
        GatheringResult result;
        if (!readParties() || !readRegisters()) {
            result.outcome = Outcome::ReadFailed;
            return result;
        }
        bool missingVatNumber = false;
        const int amounts = AmountCellCount(r.kind);
        for (const Party& party : parties) {
            // An account without a counted register line has no entry here and gets no row.
            const auto found = totals.constFind(party.code);
            if (found == totals.constEnd())
                continue;
            QStringList cells{DoubledAmpersands(party.name), party.vatNumber, r.withoutTaxCode ? QString() : party.taxCode};
            bool anyAmount = false;
            // Rounding comes after summing: two lines of 0.30 make 0.60 and show as 1, where
            // rounding each line first would show 0.
            for (Total t : cellOrder()) {
                const qint64 whole = ListAmountInWholeEuros((*found)[t]);
                // Judged on the rounded figure, so a name whose only total is 0.40, or whose lines
                // of 100 and -100 cancel out, is left out.
                anyAmount = anyAmount || whole != 0;
                cells.push_back(AmountCellText(whole));
            }
            if (!anyAmount)
                continue;
            // Three cells come before the amounts, and cellOrder() must give as many totals as
            // AmountCellCount() says. The check works in debug builds only.
            Q_ASSERT(cells.size() == FirstAmountCell + amounts);
            cells.push_back(QString());
            // Noted after the test for amounts, so that a name left out of the list cannot raise
            // the warning.
            missingVatNumber = missingVatNumber || party.vatNumber.isEmpty();
            result.rows.push_back({cells, party.code});
        }
        const QString duplicates = DuplicateVatNumbers(result.rows);
        const QString duplicateWarning = duplicates.isEmpty() ? QString() : DuplicateVatNumberWarning + duplicates;
        const QString missingWarning = !missingVatNumber ? QString()
                                       : customers()    ? CustomerWithoutVatNumberWarning
                                                        : SupplierWithoutVatNumberWarning;
        // Customers hear of duplicate numbers first, suppliers of missing ones first.
        for (const QString& warning : customers() ? QStringList{duplicateWarning, missingWarning}
                                                  : QStringList{missingWarning, duplicateWarning})
            if (!warning.isEmpty())
                result.messages.push_back(warning);
        return result;
    }

private:
    bool customers() const { return r.kind == AnnualListKind::Customers; }

    std::vector<Total> cellOrder() const
    {
        if (customers())
            return {Taxable, TaxableVat, NonTaxable, Exempt, VatNotShown};
        return {Taxable, TaxableVat, VatIncluded, NonTaxable, Exempt, VatNotShown};
    }

    bool readParties()
    {
        const QString type = customers() ? QStringLiteral("c") : QStringLiteral("f");
        static constexpr int members[] = {1, 4, 7, 22};
        const std::int16_t status = ScanChart(1, QString(), [&](const QString& code, const AccountRecord& account) {
            if (account.Level == type)
                parties.push_back({code, account.Name, account.VatNumber, account.TaxCode});
            return true;
        }, members);
        // The handler never stops the scan, so NotFound means that the end of the chart was
        // reached, also when it holds no account; another status is a failure.
        if (status == ArchiveStatus::NotFound)
            return true;
        ArchiveCall(CallSite(ArchiveOperation::Read, ArchiveDefs::AccountArchive, position::ChartRead), status);
        return false;
    }

    // Adds a register line's amounts to its name's totals when the line counts for the year.
    void add(const QString& partyCode, const QString& documentDate, const QString& vatCode, double taxable, double vat)
    {
        // The year of the document decides, not the register that holds it: 31/12/2008 counts for
        // 2008 even when it is read from the register of 2009.
        if (documentDate.right(4) != CurrentYear)
            return;
        const auto found = groups.constFind(vatCode.toUpper());
        if (found == groups.constEnd())
            return;
        // A line of 100 with VAT 22 whose code is chosen as both taxable and exempt adds 100 to
        // Taxable, 22 to TaxableVat and 100 to Exempt. Outside the taxable group the VAT is not
        // added anywhere.
        Totals& t = totals[partyCode];
        for (Total total : *found) {
            t[total] += Money::fromDouble(taxable);
            if (total == Taxable)
                t[TaxableVat] += Money::fromDouble(vat);
        }
    }

    // One pass over a whole register through `handle`; false, reported at `site`, when a read failed.
    bool scanRegister(ArchiveHandle handle, const ArchiveCallSite& site)
    {
        // Both branches scan into one record that is filled anew for each line, so add() takes the
        // values at once.
        std::int16_t status = 0;
        if (customers()) {
            SalesVatRecord line;
            static constexpr int members[] = {3, 4, 5, 6, 8};
            status = VmxScan(handle, 0, QString(), line, [&](const QString&) {
                add(line.CustomerCode, line.DocumentDate, line.VatCode, line.TaxableAmount, line.VatAmount);
                return true;
            }, members);
        } else {
            PurchaseVatRecord line;
            static constexpr int members[] = {4, 5, 6, 7, 9};
            status = VmxScan(handle, 0, QString(), line, [&](const QString&) {
                add(line.SupplierCode, line.DocumentDate, line.VatCode, line.TaxableAmount, line.VatAmount);
                return true;
            }, members);
        }
        if (status == ArchiveStatus::NotFound)
            return true;
        ArchiveCall(site, status);
        return false;
    }

    bool readRegisters()
    {
        if (customers()) {
            OpenSalesVatRegister();
            if (LastArchiveStatus != ArchiveStatus::Ok)
                return false;
            // The result is kept until the register has been closed, so that a failed read does
            // not leave it open.
            const bool read = scanRegister(SalesVatRegister.Handle,
                                           CallSite(ArchiveOperation::Read, ArchiveDefs::SalesVatRegister, position::RegisterRead));
            CloseSalesVatRegister();
            return read && LastArchiveStatus == ArchiveStatus::Ok;
        }
        OpenPurchaseVatRegister();
        if (LastArchiveStatus != ArchiveStatus::Ok)
            return false;
        const bool read = scanRegister(PurchaseVatRegister.Handle,
                                       CallSite(ArchiveOperation::Read, ArchiveDefs::PurchaseVatRegister, position::RegisterRead));
        ClosePurchaseVatRegister();
        if (!read || LastArchiveStatus != ArchiveStatus::Ok)
            return false;
        // Runs after the year's own register is closed and adds to the same totals, so a supplier
        // with lines in both gets one row.
        return readNextYearPurchases();
    }

    // Purchases dated in the chosen year may be registered in the next one, when the company has it.
    bool readNextYearPurchases()
    {
        const QString next = FollowingYear();
        if (!YearExists(next))
            return true;
        const ArchiveDefinition& archive = ArchiveDefs::PurchaseVatRegister;
        // A handle of its own keeps this opening apart from the shared PurchaseVatRegister.
        ArchiveHandle handle = 0;
        if (!ArchiveCallOk(CallSite(ArchiveOperation::Open, archive, position::NextYearOpen),
                           VmxOpen(ArchiveFullName(archive, CompanyCode, next), 0, 3, handle)))
            return false;
        const bool read = scanRegister(handle, CallSite(ArchiveOperation::Read, archive, position::NextYearRead));
        // Closed in a statement of its own: inside the && below, a failed read would skip the
        // close.
        const bool closed = ArchiveCallOk(CallSite(ArchiveOperation::Close, archive, position::NextYearClose), VmxClose(handle));
        return read && closed;
    }

    // A reference, so the request must outlive the object.
    const GatheringRequest& r;
    const QHash<QString, std::vector<Total>> groups;
    std::vector<Party> parties;
    QHash<QString, Totals> totals;
};

} // namespace

GatheringResult GatherAnnualList(const GatheringRequest& request)
{
    GatheringResult result;
    if (!CheckAnyVatCodeChosen(request.choice)) {
        result.outcome = Outcome::NoCodeChosen;
        result.messages.push_back(NoVatCodeChosenMessage);
        return result;
    }
    if (!CheckNoVatCodeChosenTwice(request.choice, request.offered)) {
        result.outcome = Outcome::CodeChosenTwice;
        result.messages.push_back(VatCodeChosenTwiceMessage);
        return result;
    }
    return Gathering(request).run();
}
