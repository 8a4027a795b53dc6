#include "vat/VatPosition.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"

#include <QHash>
#include <QSet>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadBalances = CallSite(Read, ArchiveDefs::VatBalanceArchive, 447);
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

// Whole-scan of an archive; the reads report nothing here, and a failed read ends the scan with
// what was read until then.
void scan(ArchiveHandle handle, Record& record, std::span<const int> members, const std::function<void()>& visit)
{
    VmxScan(handle, 0, QString(), record, [&](const QString&) {
        visit();
        return true;
    }, members);
}

// Whether a code's VAT is wholly deductible, each code looked up once by the table's code index;
// a code the table lacks is not.
class DeductibleCodes {
public:
    bool deductible(const QString& code)
    {
        const auto known = m_known.constFind(code);
        if (known != m_known.cend())
            return *known;
        QString indexKey, primaryKey;
        VatCodeRecord read;
        const bool found = VmxGet(VatCodeArchive.Handle, 1, ReadMode::Equal, code, indexKey, primaryKey, read) == ArchiveStatus::Ok;
        const bool deductible = found && read.NonDeductiblePercent == 0;
        m_known.insert(code, deductible);
        return deductible;
    }

private:
    QHash<QString, bool> m_known;
};

} // namespace

VatPosition ComputeVatPosition(const SettlementRequest& period)
{
    VatPosition position;
    const std::array<double, 13> balances = ReadVatBalances(site::ReadBalances);
    position.previousBalance = Money::fromDouble(balances[std::size_t(PreviousBalanceElement(period) - 1)]);

    const QSet<QString> months = periodMonths(period);
    const int first = period.span == SettlementSpan::Quarter ? 3 * period.quarter - 2 : period.month;
    const int last = period.span == SettlementSpan::Quarter ? 3 * period.quarter : period.month;
    const QString startKey = CurrentYear + twoDigits(first) + QStringLiteral("01");
    const QString endKey = CurrentYear + twoDigits(last) + QStringLiteral("31");

    OpenPurchaseVatRegister();
    if (LastArchiveStatus == ArchiveStatus::Ok) {
        DeductibleCodes codes;
        const PurchaseVatRecord& line = PurchaseVatRegister.Read;
        static constexpr int members[] = {1, 7, 9};
        scan(PurchaseVatRegister.Handle, PurchaseVatRegister.Read, members, [&] {
            if (months.contains(line.Month) && codes.deductible(line.VatCode))
                position.purchaseVat += Money::fromDouble(line.VatAmount);
        });
        ClosePurchaseVatRegister();
    }

    // The invoices with deferred VAT, of every year, and the VAT collected within the period.
    QSet<QString> deferredInvoices;
    OpenDeferredVatArchive();
    if (LastArchiveStatus == ArchiveStatus::Ok) {
        const DeferredVatRecord& record = DeferredVatArchive.Read;
        static constexpr int members[] = {1, 6, 8};
        scan(DeferredVatArchive.Handle, DeferredVatArchive.Read, members, [&] {
            deferredInvoices.insert(record.InvoiceKey);
            if (!record.CollectionDate.isEmpty() && record.CollectionDate >= startKey && record.CollectionDate <= endKey)
                position.deferredCollectedVat += Money::fromDouble(record.VatTotal);
        });
        CloseDeferredVatArchive();
    }

    OpenSalesVatRegister();
    if (LastArchiveStatus == ArchiveStatus::Ok) {
        const SalesVatRecord& line = SalesVatRegister.Read;
        static constexpr int members[] = {1, 3, 8, 10};
        scan(SalesVatRegister.Handle, SalesVatRegister.Read, members, [&] {
            // A deferred-VAT invoice counts when it is collected.
            if (months.contains(line.Month) && !deferredInvoices.contains(line.RegisterAndNumber + DateToYmd(line.DocumentDate)))
                position.salesVat += Money::fromDouble(line.VatAmount);
        });
        CloseSalesVatRegister();
    }
    position.salesVat += position.deferredCollectedVat;

    OpenReceiptsVatRegister();
    if (LastArchiveStatus == ArchiveStatus::Ok) {
        const ReceiptsVatRecord& line = ReceiptsVatRegister.Read;
        static constexpr int members[] = {1, 7};
        scan(ReceiptsVatRegister.Handle, ReceiptsVatRegister.Read, members, [&] {
            if (months.contains(line.Month))
                position.takingsVat += Money::fromDouble(line.VatAmount);
        });
        CloseReceiptsVatRegister();
    }

    position.balance = position.previousBalance + position.purchaseVat - position.salesVat - position.takingsVat;
    return position;
}
