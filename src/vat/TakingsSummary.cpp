#include "vat/TakingsSummary.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"

#include <algorithm>
#include <vector>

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
    // The rows stand in the order a reading of the whole register in its key order would first
    // meet each rate: by the key of each rate's first line counted, though the lines are read by
    // date. The keys are plain ASCII, which the archive orders as QString does (" 10" before " 2").
    struct Met {
        TakingsRate rate;
        QString firstKey;
    };
    std::vector<Met> met;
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
        auto known = std::ranges::find_if(met, [&](const Met& m) { return m.rate.rate == line.VatRate; });
        if (known == met.end()) {
            met.push_back({{line.VatRate, taxable, vat}, primaryKey});
        } else {
            known->rate.taxable = known->rate.taxable + taxable;
            known->rate.vat = known->rate.vat + vat;
            known->firstKey = std::min(known->firstKey, primaryKey);
        }
        summary.total = summary.total + taxable + vat;
    }
    const bool read = status == ArchiveStatus::Ok || status == ArchiveStatus::NotFound || status == ArchiveStatus::EndOfIndex
                      || ArchiveCallOk(CallSite(ArchiveOperation::Read, ArchiveDefs::ReceiptsVatRegister, ReadPosition), status);
    CloseReceiptsVatRegister();
    if (!read)
        return std::nullopt;
    std::ranges::sort(met, {}, &Met::firstKey);
    for (Met& m : met)
        summary.rates.push_back(std::move(m.rate));
    return summary;
}
