#include "vat/TakingsSummary.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"

#include <algorithm>

namespace {

// The reads are reported under the position at which the register reports its opening.
constexpr int ReadPosition = 24;

} // namespace

std::optional<TakingsSummary> SumTakingsByRate(const QString& fromDate, const QString& toDate)
{
    OpenReceiptsVatRegister();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return std::nullopt;
    const QString from = DateToYmd(fromDate), to = DateToYmd(toDate);
    TakingsSummary summary;
    QString indexKey, primaryKey;
    ReceiptsVatRecord& line = ReceiptsVatRegister.Read;
    // Through the index of the dates, from the first date of the period on.
    std::int16_t status = VmxGet(ReceiptsVatRegister.Handle, 3, ReadMode::Equal, from, indexKey, primaryKey, line);
    if (status == ArchiveStatus::NotFound)
        status = VmxGet(ReceiptsVatRegister.Handle, 3, ReadMode::Next, QString(), indexKey, primaryKey, line);
    for (; status == ArchiveStatus::Ok && line.Date <= to;
         status = VmxGet(ReceiptsVatRegister.Handle, 3, ReadMode::Next, QString(), indexKey, primaryKey, line)) {
        if (line.Date < from)
            continue;
        const Money taxable = Money::fromDouble(line.AmountWithVat), vat = Money::fromDouble(line.VatAmount);
        auto known = std::find_if(summary.rates.begin(), summary.rates.end(), [&](const TakingsRate& r) { return r.rate == line.VatRate; });
        if (known == summary.rates.end())
            summary.rates.push_back({line.VatRate, taxable, vat});
        else {
            known->taxable = known->taxable + taxable;
            known->vat = known->vat + vat;
        }
        summary.total = summary.total + taxable + vat;
    }
    const bool read = status == ArchiveStatus::Ok || status == ArchiveStatus::NotFound || status == ArchiveStatus::EndOfIndex
                      || ArchiveCallOk(CallSite(ArchiveOperation::Read, ArchiveDefs::ReceiptsVatRegister, ReadPosition), status);
    CloseReceiptsVatRegister();
    if (!read)
        return std::nullopt;
    return summary;
}
