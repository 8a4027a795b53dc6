/*
 * Gathers the amounts of a VAT settlement from the registers and works out its balance, interest
 * and carry-over. GatherSettlementFigures loads the code table and the balances, then has a
 * Gathering scan the archives, deferred invoices before sales because the sales scan looks them
 * up. SummariseSettlement and BalancesReplaced are pure arithmetic on those figures and open no
 * archive. VatLinesOfMonths is a separate path over the same archives that collects line keys by
 * month. The scans read into the archives' shared buffers, so a visitor must take what it needs
 * before the next record arrives.
 */
#include "vat/PeriodicSettlement.h"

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
constexpr ArchiveCallSite ReadBalances = CallSite(Read, ArchiveDefs::VatBalanceArchive, 994);
// A scan that fails half-way is reported at a position of its own for each archive.
constexpr ArchiveCallSite ScanPurchases = CallSite(Read, ArchiveDefs::PurchaseVatRegister, 1001);
constexpr ArchiveCallSite ScanSales = CallSite(Read, ArchiveDefs::SalesVatRegister, 1002);
constexpr ArchiveCallSite ScanDeferred = CallSite(Read, ArchiveDefs::DeferredVatArchive, 1003);
constexpr ArchiveCallSite ScanTakings = CallSite(Read, ArchiveDefs::ReceiptsVatRegister, 1004);
} // namespace site

// The VAT code reads of the settlement, "0" to "24"; "07" and "08", "09" and "10" share a position.
constexpr std::array<int, VatCodeSlots> CodePositions = {971, 972, 973, 974, 975, 976, 977, 978, 978, 979, 979, 980, 981,
                                                         982, 983, 984, 985, 986, 987, 988, 989, 990, 991, 992, 993};

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// Quarter 3 starts at 3 * 3 - 2 = 7 and, by lastMonth, ends at 3 * 3 = 9.
int firstMonth(const SettlementRequest& r)
{
    switch (r.span) {
    case SettlementSpan::Month: return r.month;
    case SettlementSpan::Quarter: return 3 * r.quarter - 2;
    case SettlementSpan::Year: return 1;
    }
    return 1;
}

int lastMonth(const SettlementRequest& r)
{
    switch (r.span) {
    case SettlementSpan::Month: return r.month;
    case SettlementSpan::Quarter: return 3 * r.quarter;
    case SettlementSpan::Year: return 12;
    }
    return 12;
}

// The month members of the period, and those from January to its end (the ventilation's).
struct PeriodTest {
    QSet<QString> months;
    // Being empty is also the sign that belowMonth holds the limit instead.
    QString upTo;  // the last month as text, for a month: compared as texts
    int belowMonth = 13;  // for a quarter and the year: the numeric month below this

    explicit PeriodTest(const SettlementRequest& r)
    {
        for (int m = firstMonth(r); m <= lastMonth(r); ++m)
            months.insert(twoDigits(m));
        // Just one of the two limits is set: May gives upTo "05", the second quarter gives
        // belowMonth 7, the year leaves it at 13.
        if (r.span == SettlementSpan::Month)
            upTo = twoDigits(r.month);
        else
            belowMonth = lastMonth(r) + 1;
    }
    // Compared as text, so a month must be stored with two digits to match: "03" is found, "3" is
    // not.
    bool inPeriod(const QString& month) const { return months.contains(month); }
    // Two-digit texts sort like numbers, so "03" <= "05" holds for a settlement of May; for the
    // second quarter, month 6 passes 6 < 7 and month 7 does not.
    bool fromJanuary(const QString& month) const { return upTo.isEmpty() ? month.toInt() < belowMonth : month <= upTo; }
};

// The slots of each code, by the code in upper case.
class CodeSlots {
public:
    explicit CodeSlots(const VatCodeRows& codes)
    {
        // A code entered in several rows of the table collects several slots. Blank rows are left
        // out, so a line without a code matches no slot.
        for (int slot = 0; slot < VatCodeSlots; ++slot) {
            const QString& code = codes[std::size_t(slot)].code;
            if (!code.trimmed().isEmpty())
                m_slots[code.toUpper()].push_back(slot);
        }
    }
    // The slots of `code`; a code in none that is not blank is remembered once, as met.
    const std::vector<int>& of(const QString& code, QStringList& unknown)
    {
        // The result is a reference, so the empty list has to outlive the call.
        static const std::vector<int> none;
        const QString upper = code.toUpper();
        const auto found = m_slots.constFind(upper);
        if (found != m_slots.constEnd())
            return *found;
        // Duplicates are judged in upper case, but the list receives the spelling first met: "a1"
        // and then "A1" leave just "a1".
        if (!code.trimmed().isEmpty() && !m_unknown.contains(upper)) {
            m_unknown.insert(upper);
            unknown << code;
        }
        return none;
    }

private:
    QHash<QString, std::vector<int>> m_slots;
    QSet<QString> m_unknown;
};

// A line goes in full into each slot of its code. Each amount becomes a four-decimal value before
// it is added, so the errors of double sums do not pile up over a long register.
void add(PerCodeTotals& totals, const std::vector<int>& slotList, double taxable, double tax)
{
    for (int slot : slotList) {
        totals.taxable[std::size_t(slot)] += FourDecimalAmount::fromDouble(taxable);
        totals.tax[std::size_t(slot)] += FourDecimalAmount::fromDouble(tax);
    }
}

bool ofRegister(const SettlementRequest& r, const QString& vatRegister)
{
    // An empty register in the request means that all registers count.
    return r.vatRegister.isEmpty() || vatRegister == r.vatRegister;
}

// Runs a whole scan of an archive's primary index; false, reported at `failure`, when a read
// failed before the end. With `admits`, a line whose first member it refuses is not read further.
bool scanned(const ArchiveCallSite& failure, ArchiveHandle handle, Record& record, const std::function<void(const QString& key)>& visit,
             std::span<const int> members, const std::function<bool()>& admits = {})
{
    // The callback returns true each time, so the scan is not stopped from here and a complete one
    // ends in NotFound. `members` lists the record members to be read: one that `visit` or
    // `admits` uses must be in it, and the one `admits` tests must come first.
    const std::int16_t status = VmxScan(handle, 0, QString(), record, [&](const QString& key) {
        visit(key);
        return true;
    }, members, admits);
    if (status == ArchiveStatus::NotFound)
        return true;
    ArchiveCall(failure, status);
    return false;
}

} // namespace

std::array<double, 13> ReadVatBalances(const ArchiveCallSite& site, bool* read)
{
    // Element e of the settlement sits at index e - 1: 1 to 12 are the periods, and 13, at index
    // 12, is the previous year's credit.
    std::array<double, 13> balances{};
    // Set before the open, so that the early return also reports a failure; the pointer may be
    // null.
    if (read)
        *read = false;
    OpenVatBalanceArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return balances;
    QString indexKey, primaryKey;
    VatBalanceRecord& record = VatBalanceArchive.Read;
    // An unreadable record counts as all 0: what the failed read left belongs to no record.
    const std::int16_t status =
        ArchiveCall(site, VmxGet(VatBalanceArchive.Handle, 0, ReadMode::Equal, QStringLiteral("1"), indexKey, primaryKey, record));
    if (status == ArchiveStatus::Ok) {
        for (int e = 1; e <= 12; ++e)
            balances[std::size_t(e - 1)] = record.period(e);
        balances[12] = record.PreviousYearCredit;
    }
    // A missing record is a good read of balances that are all 0. After a real failure the array
    // is also all 0, so only this flag tells the two apart.
    if (read)
        *read = status == ArchiveStatus::Ok || status == ArchiveStatus::NotFound || status == ArchiveStatus::EndOfIndex;
    CloseVatBalanceArchive();
    return balances;
}

namespace {

// A copy of what the sales scan needs from a deferred-VAT record, kept because the read buffer
// moves on to the next one.
struct DeferredInvoice {
    QString collectionDate;
    double taxable = 0;
    double tax = 0;
};

// One pass over the archives for one request. It keeps references to the request and the figures,
// which must outlive it, and adds to the figures without resetting them, so each scan is to be run
// once. The codes must be loaded before construction, since the slots are built from them there.
// deferred() must run before sales(), or no sales line would be recognised as deferred.
class Gathering {
public:
    Gathering(const SettlementRequest& request, SettlementFigures& figures)
        : r(request), f(figures), period(request), codeSlots(figures.codes),
          startKey(CurrentYear + twoDigits(firstMonth(request)) + QStringLiteral("01")),
          endKey(CurrentYear + twoDigits(lastMonth(request)) + QStringLiteral("31"))
    {
    }

    bool purchases()
    {
        OpenPurchaseVatRegister();
        if (LastArchiveStatus != ArchiveStatus::Ok)
            return false;
        PerCodeTotals fromJanuary;
        const PurchaseVatRecord& line = PurchaseVatRegister.Read;
        static constexpr int members[] = {1, 6, 7, 9, 10};
        // With ventilation the admission test is wider than the period, because the base is built
        // on purchases from January on. The visitor therefore checks the month again for each use.
        const bool whole = scanned(site::ScanPurchases, PurchaseVatRegister.Handle, PurchaseVatRegister.Read, [&](const QString&) {
            if (!ofRegister(r, line.VatRegister))
                return;
            // The two uses are independent: with ventilation, one line of the period can count
            // both here and in the totals from January.
            if (period.inPeriod(line.Month))
                add(f.purchases, codeSlots.of(line.VatCode, f.unknownCodes), line.TaxableAmount, line.VatAmount);
            if (r.ventilation && period.fromJanuary(line.Month) && !excluded(line.VatCode)) {
                // Only slots with a positive rate and deductible VAT enter the base, so a code
                // held by several slots may count in some of them and not in others.
                std::vector<int> counted;
                for (int slot : codeSlots.of(line.VatCode, f.unknownCodes)) {
                    const VatCodeRow& code = f.codes[std::size_t(slot)];
                    if (code.rate > 0 && !code.nonDeductible)
                        counted.push_back(slot);
                }
                add(fromJanuary, counted, line.TaxableAmount, line.VatAmount);
            }
        }, members, [&] { return period.inPeriod(line.Month) || (r.ventilation && period.fromJanuary(line.Month)); });
        ClosePurchaseVatRegister();
        // The shares depend on the whole base, so a scan broken off half-way gives no rows.
        if (whole && r.ventilation)
            ventilate(fromJanuary);
        return whole;
    }

    bool deferred()
    {
        OpenDeferredVatArchive();
        if (LastArchiveStatus != ArchiveStatus::Ok)
            return false;
        const DeferredVatRecord& record = DeferredVatArchive.Read;
        static constexpr int members[] = {1, 4, 6, 7, 8};
        const bool whole = scanned(site::ScanDeferred, DeferredVatArchive.Handle, DeferredVatArchive.Read, [&](const QString&) {
            // An invoice's look-up finds its first record in key order.
            if (!invoices.contains(record.InvoiceKey))
                invoices.insert(record.InvoiceKey, {record.CollectionDate, record.TaxableTotal, record.VatTotal});
            // This filter comes after the invoice has been remembered: the sales scan needs the
            // invoices collected in other periods, or not yet collected, as well. The bounds are
            // year-first texts and inclusive; day 31 works for short months too, as "20240630"
            // sorts before "20240631".
            if (!ofRegister(r, record.VatRegister) || record.CollectionDate.isEmpty() || record.CollectionDate < startKey
                || record.CollectionDate > endKey)
                return;
            f.deferredCollectedTaxable += FourDecimalAmount::fromDouble(record.TaxableTotal);
            f.deferredCollectedTax += FourDecimalAmount::fromDouble(record.VatTotal);
        }, members);
        CloseDeferredVatArchive();
        return whole;
    }

    bool sales()
    {
        OpenSalesVatRegister();
        if (LastArchiveStatus != ArchiveStatus::Ok)
            return false;
        // An invoice may have several lines in the register, while its deferred-VAT record holds
        // the totals of the whole invoice. The keys counted so far keep those totals from being
        // added once per line.
        QSet<QString> laterCounted;
        const SalesVatRecord& line = SalesVatRegister.Read;
        static constexpr int members[] = {1, 3, 5, 6, 8, 9, 10};
        const bool whole = scanned(site::ScanSales, SalesVatRegister.Handle, SalesVatRegister.Read, [&](const QString&) {
            if (!period.inPeriod(line.Month) || !ofRegister(r, line.VatRegister))
                return;
            // An invoice is told by its register, number and date: two registers may both have a number.
            const QString key = line.RegisterAndNumber + DateToYmd(line.DocumentDate);
            const auto invoice = invoices.constFind(key);
            // A sale without a deferred-VAT record counts by its own amounts, in the slots of its
            // code.
            if (invoice == invoices.constEnd()) {
                add(f.sales, codeSlots.of(line.VatCode, f.unknownCodes), line.TaxableAmount, line.VatAmount);
                return;
            }
            if (laterCounted.contains(key))
                return;
            laterCounted.insert(key);
            // An invoice of the period that was collected inside it is left out here, because
            // deferred() has already added it to the collected totals.
            if (invoice->collectionDate.isEmpty() || invoice->collectionDate > endKey || invoice->collectionDate < startKey) {
                f.deferredLaterTaxable += FourDecimalAmount::fromDouble(invoice->taxable);
                f.deferredLaterTax += FourDecimalAmount::fromDouble(invoice->tax);
            }
        }, members, [&] { return period.inPeriod(line.Month); });
        CloseSalesVatRegister();
        return whole;
    }

    bool takings()
    {
        OpenReceiptsVatRegister();
        if (LastArchiveStatus != ArchiveStatus::Ok)
            return false;
        const ReceiptsVatRecord& line = ReceiptsVatRegister.Read;
        static constexpr int members[] = {1, 4, 5, 7, 9};
        const bool whole = scanned(site::ScanTakings, ReceiptsVatRegister.Handle, ReceiptsVatRegister.Read, [&](const QString&) {
            // Lines without a VAT code are passed over.
            if (line.VatCode.isEmpty() || !period.inPeriod(line.Month) || !ofRegister(r, line.VatRegister))
                return;
            add(f.takings, codeSlots.of(line.VatCode, f.unknownCodes), line.AmountWithVat, line.VatAmount);
        }, members, [&] { return period.inPeriod(line.Month); });
        CloseReceiptsVatRegister();
        return whole;
    }

private:
    bool excluded(const QString& code) const
    {
        return std::find(r.excludedCodes.begin(), r.excludedCodes.end(), code) != r.excludedCodes.end();
    }

    // The takings split over the rates in proportion to the VAT-inclusive purchases of each; a
    // base of 0 or less gives no rows.
    void ventilate(const PerCodeTotals& purchases)
    {
        FourDecimalAmount base;
        for (int slot = 0; slot < VatCodeSlots; ++slot)
            base += purchases.taxable[std::size_t(slot)] + purchases.tax[std::size_t(slot)];
        // Stops before the division by the base below.
        if (base <= FourDecimalAmount())
            return;
        const double takings = r.takingsAmount.toDouble();
        const double baseValue = FourDecimalToDouble(base);
        for (int slot = 0; slot < VatCodeSlots; ++slot) {
            if (purchases.taxable[std::size_t(slot)] <= FourDecimalAmount())
                continue;
            const double rate = f.codes[std::size_t(slot)].rate;
            // Purchases of 100 + 22 at 22% and 200 + 20 at 10% give a base of 342. Takings of 684
            // then split into 122 * 684 / 342 = 244 and 440, and taking out the VAT leaves 244 /
            // 1.22 = 200 and 440 / 1.1 = 400.
            const double share = FourDecimalToDouble(purchases.taxable[std::size_t(slot)] + purchases.tax[std::size_t(slot)]) * takings / baseValue;
            const double net = share / ((rate + 100) / 100);
            f.ventilation.push_back({rate, FourDecimalAmount::fromDouble(net), VentilatedTax(net, rate)});
        }
    }

    const SettlementRequest& r;
    SettlementFigures& f;
    PeriodTest period;
    CodeSlots codeSlots;
    QString startKey, endKey;
    QHash<QString, DeferredInvoice> invoices;
};

} // namespace

std::optional<SettlementFigures> GatherSettlementFigures(const SettlementRequest& request)
{
    SettlementFigures figures;
    // Must come before the Gathering is built, whose constructor maps the codes to their slots.
    figures.codes = ReadVatCodeTable(CodePositions);
    figures.balances = ReadVatBalances(site::ReadBalances);
    Gathering gathering(request, figures);
    // The order matters: deferred() fills the invoices that sales() looks up. The first scan that
    // fails stops the others, and the partial figures are dropped.
    if (!gathering.purchases() || !gathering.deferred() || !gathering.sales())
        return std::nullopt;
    // One register's settlement leaves the takings out.
    if (!request.ventilation && request.vatRegister.isEmpty() && !gathering.takings())
        return std::nullopt;
    return figures;
}

namespace {

// `scan` run on an archive opened by `open` and closed by `close` after it; false when the open
// failed (reported by it) or the scan did.
bool scannedOpened(void (*open)(), void (*close)(), const std::function<bool()>& scan)
{
    // A failed open returns without a close, while a failed scan is still followed by one.
    open();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return false;
    const bool whole = scan();
    close();
    return whole;
}

// The keys of the lines of an open register whose month (member 1) is one of `months`, each after
// `tag`, into `lines`; false when a read failed, reported at `failure`.
template <class R>
bool registerLinesOfMonths(const ArchiveCallSite& failure, ArchiveSlot<R>& slot, const QSet<QString>& months, const QString& tag,
                           LinesByMonth& lines)
{
    // The month is the only member read. The tag keeps apart lines of different registers that
    // have the same key and fall into the set of the same month.
    static constexpr int members[] = {1};
    return scanned(failure, slot.Handle, slot.Read, [&](const QString& key) { lines[slot.Read.Month.toInt()].insert(tag + key); },
                   members, [&] { return months.contains(slot.Read.Month); });
}

} // namespace

std::optional<LinesByMonth> VatLinesOfMonths(const std::vector<int>& months)
{
    LinesByMonth lines;
    // No months is a valid request: it gives an empty result without opening an archive, not the
    // nullopt of a failure.
    if (months.empty())
        return lines;
    QSet<QString> monthTexts;
    for (int month : months)
        monthTexts.insert(twoDigits(month));
    // A deferred-VAT invoice collected in one of the months: its VAT falls due there.
    const DeferredVatRecord& deferred = DeferredVatArchive.Read;
    // The date is year-first, so after the year the month stands at offset 4: "20240315" gives
    // "03". Collections of other years are refused by the prefix.
    const auto collectedIn = [&] { return deferred.CollectionDate.startsWith(CurrentYear) && monthTexts.contains(deferred.CollectionDate.mid(4, 2)); };
    static constexpr int collection[] = {6};
    // The && chain stops at the first archive that fails; the lines gathered up to then are
    // discarded below.
    const bool whole =
        scannedOpened(OpenPurchaseVatRegister, ClosePurchaseVatRegister,
                      [&] { return registerLinesOfMonths(site::ScanPurchases, PurchaseVatRegister, monthTexts, QStringLiteral("ia"), lines); })
        && scannedOpened(OpenSalesVatRegister, CloseSalesVatRegister,
                         [&] { return registerLinesOfMonths(site::ScanSales, SalesVatRegister, monthTexts, QStringLiteral("iv"), lines); })
        && scannedOpened(OpenReceiptsVatRegister, CloseReceiptsVatRegister,
                         [&] { return registerLinesOfMonths(site::ScanTakings, ReceiptsVatRegister, monthTexts, QStringLiteral("ic"), lines); })
        && scannedOpened(OpenDeferredVatArchive, CloseDeferredVatArchive, [&] {
               return scanned(site::ScanDeferred, DeferredVatArchive.Handle, DeferredVatArchive.Read,
                              [&](const QString& key) { lines[deferred.CollectionDate.mid(4, 2).toInt()].insert(QStringLiteral("is") + key); },
                              collection, collectedIn);
           });
    if (!whole)
        return std::nullopt;
    return lines;
}

int PreviousBalanceElement(const SettlementRequest& request)
{
    const int element = PeriodElement(request);
    // May, element 5, starts from element 4. January and the first quarter, element 1, and the
    // year, element 0, start from element 13, the previous year's credit.
    return element <= 1 ? 13 : element - 1;
}

// Months and quarters share the same elements, so the second quarter uses the one February would.
// The year has none and returns 0, which callers must test before using it as an index.
int PeriodElement(const SettlementRequest& request)
{
    switch (request.span) {
    case SettlementSpan::Month: return request.month;
    case SettlementSpan::Quarter: return request.quarter;
    case SettlementSpan::Year: return 0;
    }
    return 0;
}

bool InPurchaseNormal(const VatCodeRow& code, const PerCodeTotals& totals, int slot)
{
    // Differs from InPurchaseNonDeductible only in the last test, so a slot with a rate falls into
    // one of the two and not both.
    return totals.any(slot) && code.rate != 0 && !code.nonDeductible;
}

bool InPurchaseNonDeductible(const VatCodeRow& code, const PerCodeTotals& totals, int slot)
{
    return totals.any(slot) && code.rate != 0 && code.nonDeductible;
}

bool InSalesNormal(const VatCodeRow& code, const PerCodeTotals& totals, int slot)
{
    // The nonDeductible mark plays no part on the sales side.
    return totals.any(slot) && code.rate != 0;
}

bool InExempt(const VatCodeRow& code, const PerCodeTotals& totals, int slot)
{
    // Looks at the taxable amount alone. A rate of 0 shuts the slot out of the three groups above,
    // so no slot is counted in both.
    return !totals.taxable[std::size_t(slot)].isZero() && code.rate == 0;
}

namespace {

// Sums the tax of just those slots that the given group test admits.
FourDecimalAmount taxOf(const SettlementFigures& f, const PerCodeTotals& totals, bool (*member)(const VatCodeRow&, const PerCodeTotals&, int))
{
    FourDecimalAmount sum;
    for (int slot = 0; slot < VatCodeSlots; ++slot) {
        if (member(f.codes[std::size_t(slot)], totals, slot))
            sum += totals.tax[std::size_t(slot)];
    }
    return sum;
}

} // namespace

FourDecimalAmount PurchaseNormalTax(const SettlementFigures& figures)
{
    return taxOf(figures, figures.purchases, InPurchaseNormal);
}

FourDecimalAmount SalesNormalTax(const SettlementFigures& figures)
{
    // The sales scan keeps deferred invoices out of figures.sales, so their tax enters here, and
    // only for those collected in the period.
    return taxOf(figures, figures.sales, InSalesNormal) + figures.deferredCollectedTax;
}

FourDecimalAmount TakingsTax(const SettlementRequest& request, const SettlementFigures& figures)
{
    FourDecimalAmount sum;
    // With ventilation the tax comes from the computed rows, whose amounts are in cents and are
    // converted before adding. Otherwise each slot of the takings counts, whatever its rate.
    if (request.ventilation) {
        for (const VentilationRow& row : figures.ventilation)
            sum += CentsToFourDecimal(row.tax);
        return sum;
    }
    for (int slot = 0; slot < VatCodeSlots; ++slot)
        sum += figures.takings.tax[std::size_t(slot)];
    return sum;
}

SettlementSummary SummariseSettlement(const SettlementRequest& request, const SettlementFigures& figures)
{
    SettlementSummary s;
    // Elements count from 1 and the array from 0, so element 13 is read at index 12.
    s.previousBalance = FourDecimalAmount::fromDouble(figures.balances[std::size_t(PreviousBalanceElement(request) - 1)]);
    s.purchaseVat = PurchaseNormalTax(figures);
    s.salesVat = SalesNormalTax(figures);
    s.takingsVat = TakingsTax(request, figures);
    // Each total is rounded by itself before the pro rata and the balance, so the balance is made
    // of the rounded amounts. The previous balance is not rounded.
    if (request.wholeEuros) {
        s.purchaseVat = WholeEurosHalfUp(s.purchaseVat);
        s.salesVat = WholeEurosHalfUp(s.salesVat);
        s.takingsVat = WholeEurosHalfUp(s.takingsVat);
    }
    // A percentage that is present applies even when it is 0; only its absence makes the purchase
    // VAT creditable in full.
    s.creditablePurchaseVat = request.proRataPercent ? ProRataShare(s.purchaseVat, *request.proRataPercent, request.wholeEuros) : s.purchaseVat;
    // Above 0 is a credit, below 0 a debt. With 100 brought forward, 500 creditable, 900 on sales
    // and 200 on takings the balance is -500, and debit below is 500.
    s.periodBalance = s.previousBalance + s.creditablePurchaseVat - s.salesVat - s.takingsVat;
    const FourDecimalAmount debit = -s.periodBalance;
    // Interest and carry-over use two different tests of the minimum debit, so the one cannot be
    // derived from the other.
    s.interestDue = request.interestPercent > 0 && s.periodBalance < FourDecimalAmount() && DebitExceedsMinimum(debit, request.minimumDebit);
    if (s.interestDue) {
        s.interest = ExactInterest::on(debit, request.interestPercent);
        s.debitWithInterest = ExactInterest::plus(debit, s.interest);
    }
    s.element = PeriodElement(request);
    // A credit is carried on, and so is a debt that does not reach the minimum: with a minimum of
    // 25, a debt of 10 is carried as -10 and one of 500 leaves 0. Interest does not enter the
    // carried amount.
    const bool carried = s.periodBalance > FourDecimalAmount() || !DebitReachesMinimum(debit, request.minimumDebit);
    s.carried = carried ? s.periodBalance : FourDecimalAmount();
    return s;
}

std::vector<int> BalancesReplaced(const SettlementRequest& request, const SettlementFigures& figures, const SettlementSummary& summary)
{
    std::vector<int> replaced;
    // The year has no element of its own, and index -1 would be read below without this return.
    if (summary.element == 0)
        return replaced;
    const double held = figures.balances[std::size_t(summary.element - 1)];
    // A stored 0 counts as nothing held, and an equal amount is no replacement. Comparing in four
    // decimals keeps the noise of the stored double from looking like a change.
    if (held != 0 && FourDecimalAmount::fromDouble(held) != summary.carried)
        replaced.push_back(summary.element);
    // Later periods started from the balances before them, so those already filled are listed too.
    // With a settlement of March and elements 4 and 6 not 0, the list ends in 4, 6. Element 13 is
    // outside the range for every span.
    const int lastElement = request.span == SettlementSpan::Quarter ? 4 : 12;
    for (int e = summary.element + 1; e <= lastElement; ++e) {
        if (figures.balances[std::size_t(e - 1)] != 0)
            replaced.push_back(e);
    }
    return replaced;
}
