#include "vat/VatPosition.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadBalances = CallSite(Read, ArchiveDefs::VatBalanceArchive, 447);
// A read that fails half-way is reported at a position of its own for each archive.
constexpr ArchiveCallSite ScanPurchases = CallSite(Read, ArchiveDefs::PurchaseVatRegister, 1005);
constexpr ArchiveCallSite ScanSales = CallSite(Read, ArchiveDefs::SalesVatRegister, 1006);
constexpr ArchiveCallSite ScanDeferred = CallSite(Read, ArchiveDefs::DeferredVatArchive, 1007);
constexpr ArchiveCallSite ScanTakings = CallSite(Read, ArchiveDefs::ReceiptsVatRegister, 1008);
constexpr ArchiveCallSite ReadVatCode = CallSite(Read, ArchiveDefs::VatCodeArchive, 1009);
} // namespace site

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// The months of the period as the registers' month member holds them.
QSet<QString> periodMonths(const SettlementRequest& p)
{
    QSet<QString> months;
    if (p.span == SettlementSpan::Quarter) {
        for (int m = 3 * p.quarter - 2; m <= 3 * p.quarter; ++m)
            months.insert(twoDigits(m));
    } else {
        months.insert(twoDigits(p.month));
    }
    return months;
}

// Whole scan of an archive's primary index: false, reported at `failure`, when a read failed
// before the end, as the figures would then be those of part of the archive. With `admits`, a
// record whose first member it refuses is not read further.
bool scanned(const ArchiveCallSite& failure, ArchiveHandle handle, Record& record, std::span<const int> members,
             const std::function<void()>& visit, const std::function<bool()>& admits = {})
{
    const std::int16_t status = VmxScan(handle, 0, QString(), record, [&](const QString&) {
        visit();
        return true;
    }, members, admits);
    if (status == ArchiveStatus::NotFound)
        return true;
    ArchiveCall(failure, status);
    return false;
}

// Whether a code's VAT is wholly deductible, each code looked up once by the table's code index;
// a code the table lacks is not. A look-up that fails is reported once and spoils the figures.
class DeductibleCodes {
public:
    bool deductible(const QString& code)
    {
        const auto known = m_known.constFind(code);
        if (known != m_known.cend())
            return *known;
        if (m_failed)
            return false;
        QString indexKey, primaryKey;
        VatCodeRecord read;
        const std::int16_t status = VmxGet(VatCodeArchive.Handle, 1, ReadMode::Equal, code, indexKey, primaryKey, read);
        if (status != ArchiveStatus::Ok && status != ArchiveStatus::NotFound && status != ArchiveStatus::EndOfIndex) {
            ArchiveCall(site::ReadVatCode, status);
            m_failed = true;
            return false;
        }
        const bool deductible = status == ArchiveStatus::Ok && read.NonDeductiblePercent == 0;
        m_known.insert(code, deductible);
        return deductible;
    }

    bool failed() const { return m_failed; }

private:
    QHash<QString, bool> m_known;
    bool m_failed = false;
};

} // namespace

std::optional<VatPosition> ComputeVatPosition(const SettlementRequest& period)
{
    VatPosition position;
    bool balancesRead = false;
    const std::array<double, 13> balances = ReadVatBalances(site::ReadBalances, &balancesRead);
    if (!balancesRead)
        return std::nullopt;
    position.previousBalance = Money::fromDouble(balances[std::size_t(PreviousBalanceElement(period) - 1)]);

    const QSet<QString> months = periodMonths(period);
    const int first = period.span == SettlementSpan::Quarter ? 3 * period.quarter - 2 : period.month;
    const int last = period.span == SettlementSpan::Quarter ? 3 * period.quarter : period.month;
    const QString startKey = CurrentYear + twoDigits(first) + QStringLiteral("01");
    const QString endKey = CurrentYear + twoDigits(last) + QStringLiteral("31");

    // An archive that does not open says so itself; either way the figures would not be whole.
    OpenPurchaseVatRegister();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return std::nullopt;
    DeductibleCodes codes;
    const PurchaseVatRecord& purchase = PurchaseVatRegister.Read;
    static constexpr int purchaseMembers[] = {1, 7, 9};
    bool whole = scanned(site::ScanPurchases, PurchaseVatRegister.Handle, PurchaseVatRegister.Read, purchaseMembers, [&] {
        if (months.contains(purchase.Month) && codes.deductible(purchase.VatCode))
            position.purchaseVat += Money::fromDouble(purchase.VatAmount);
    }, [&] { return months.contains(purchase.Month); });
    ClosePurchaseVatRegister();
    if (!whole || codes.failed())
        return std::nullopt;

    // The invoices with deferred VAT, of every year, and the VAT collected within the period.
    QSet<QString> deferredInvoices;
    OpenDeferredVatArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return std::nullopt;
    const DeferredVatRecord& deferred = DeferredVatArchive.Read;
    static constexpr int deferredMembers[] = {1, 6, 8};
    whole = scanned(site::ScanDeferred, DeferredVatArchive.Handle, DeferredVatArchive.Read, deferredMembers, [&] {
        deferredInvoices.insert(deferred.InvoiceKey);
        if (!deferred.CollectionDate.isEmpty() && deferred.CollectionDate >= startKey && deferred.CollectionDate <= endKey)
            position.deferredCollectedVat += Money::fromDouble(deferred.VatTotal);
    });
    CloseDeferredVatArchive();
    if (!whole)
        return std::nullopt;

    OpenSalesVatRegister();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return std::nullopt;
    const SalesVatRecord& sale = SalesVatRegister.Read;
    static constexpr int salesMembers[] = {1, 3, 8, 10};
    whole = scanned(site::ScanSales, SalesVatRegister.Handle, SalesVatRegister.Read, salesMembers, [&] {
        // A deferred-VAT invoice counts when it is collected.
        if (months.contains(sale.Month) && !deferredInvoices.contains(sale.RegisterAndNumber + DateToYmd(sale.DocumentDate)))
            position.salesVat += Money::fromDouble(sale.VatAmount);
    }, [&] { return months.contains(sale.Month); });
    CloseSalesVatRegister();
    if (!whole)
        return std::nullopt;
    position.salesVat += position.deferredCollectedVat;

    OpenReceiptsVatRegister();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return std::nullopt;
    const ReceiptsVatRecord& taking = ReceiptsVatRegister.Read;
    static constexpr int takingsMembers[] = {1, 7};
    whole = scanned(site::ScanTakings, ReceiptsVatRegister.Handle, ReceiptsVatRegister.Read, takingsMembers, [&] {
        if (months.contains(taking.Month))
            position.takingsVat += Money::fromDouble(taking.VatAmount);
    }, [&] { return months.contains(taking.Month); });
    CloseReceiptsVatRegister();
    if (!whole)
        return std::nullopt;

    position.balance = position.previousBalance + position.purchaseVat - position.salesVat - position.takingsVat;
    return position;
}
