/*
 * Gathers the VAT register lines behind one name of a yearly list and prints them in fixed-pitch
 * columns. ReadInvoiceDetail picks the customer or the supplier path; both open a register, let
 * readLines walk it through its account code index, and collect each line already formatted beside
 * its sorting texts. The collected lines are sorted only after the reading is over. A failed read
 * drops whatever was collected, so a caller gets a whole detail or none.
 */
#include "lists/InvoiceDetail.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/money/NumberFormat.h"
#include "core/text/ColumnText.h"
#include "yearend/OtherYear.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

namespace position {
// The supplier path uses both numbers, so a report tells whether the chosen year's register or the
// next year's failed.
constexpr int RegisterRead = 11;
constexpr int NextYearRead = 12;
} // namespace position

// Cuts before it pads, so the result has exactly `width` characters and the columns after it stay
// in place.
QString field(const QString& text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// A stored number without its leading zeros; a text that is no number leaves the field blank.
QString numberField(const QString& stored)
{
    bool ok = false;
    const double value = stored.trimmed().toDouble(&ok);
    // "000123" is read as 123, printed as "123" and padded with three blanks. Whole values are
    // asked for with no decimals, so no point appears.
    return field(ok ? QString::number(value, 'f', value == double(qint64(value)) ? 0 : -1) : QString(), 6);
}

QString amountField(double amount)
{
    return RightAlignedWhole(FormatNumber(amount, QStringLiteral("##,###,##0.00")), 14);
}

QString tail(const QString& date, const QString& vatCode, double taxable, double vat)
{
    return date + QStringLiteral("    ") + field(vatCode, 2) + QString(7, QLatin1Char(' ')) + amountField(taxable) + amountField(vat);
}

// A register line of the name with the text that orders it in the detail.
struct Found {
    // The document number of a sales line or the protocol of a purchase line, as stored.
    QString number;
    QString key;
    QString line;
};

void sortByNumber(std::vector<Found>& found)
{
    // The numbers compare as texts, so the order rests on the stored leading zeros: "000009" comes
    // before "000010", but "9" would come after "10". Lines with the same number follow the key
    // given by the scan.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return std::tie(a.number, a.key) < std::tie(b.number, b.key); });
}

// Visits the lines of `code` in a register through its code index (index `codeIndex`, member
// `code` of the record); false, reported at `site`, when a read failed before their end.
template <class R>
bool readLines(ArchiveHandle handle, int codeIndex, QString R::*codeMember, const QString& code, const ArchiveCallSite& site,
               const std::function<void(const QString& key, const R& line)>& take)
{
    R line;
    const std::int16_t status = VmxScan(handle, codeIndex, code, line, [&](const QString& key) {
        // The index keeps the lines of one code together, so the first line with another code ends
        // the visit.
        if (line.*codeMember != code)
            return false;
        take(key, line);
        return true;
    });
    // NotFound counts as a complete read: a name without register lines has an empty detail, not a
    // failed one.
    if (status == ArchiveStatus::Ok || status == ArchiveStatus::NotFound)
        return true;
    ArchiveCall(site, status);
    return false;
}

QStringList linesOf(std::vector<Found>& found)
{
    sortByNumber(found);
    QStringList lines;
    for (const Found& f : found)
        lines.push_back(f.line);
    return lines;
}

InvoiceDetail customerDetail(const QString& code)
{
    InvoiceDetail detail;
    OpenSalesVatRegister();
    // The open call leaves its result in LastArchiveStatus, which must be looked at before another
    // archive call can change it. The detail returned here is empty with readFailed still false,
    // as that flag is set for failed reads only.
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return detail;
    std::vector<Found> found;
    const bool read = readLines<SalesVatRecord>(
        SalesVatRegister.Handle, 4, &SalesVatRecord::CustomerCode, code,
        CallSite(ArchiveOperation::Read, ArchiveDefs::SalesVatRegister, position::RegisterRead),
        [&](const QString& key, const SalesVatRecord& line) { found.push_back({line.DocumentNumber, key, CustomerDetailLine(line)}); });
    // Closed before the result is looked at, so that the failing path leaves the register closed
    // too.
    CloseSalesVatRegister();
    if (!read) {
        detail.readFailed = true;
        return detail;
    }
    detail.lines = linesOf(found);
    return detail;
}

InvoiceDetail supplierDetail(const QString& code)
{
    InvoiceDetail detail;
    const auto collect = [&](std::vector<Found>& found, bool yearOnly) {
        // The visitor holds `found` by reference, so the vector must outlive the read. With
        // yearOnly set, a line counts only when its document date ends in the chosen year: for
        // 2007, "28/12/2007" is taken and "03/01/2008" is not.
        return [&found, yearOnly](const QString& key, const PurchaseVatRecord& line) {
            if (!yearOnly || line.DocumentDate.right(4) == CurrentYear)
                found.push_back({line.Protocol, key, SupplierDetailLine(line)});
        };
    };
    OpenPurchaseVatRegister();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return detail;
    std::vector<Found> thisYear;
    // The chosen year's register is taken whole, including lines whose documents are dated in
    // other years.
    bool read = readLines<PurchaseVatRecord>(PurchaseVatRegister.Handle, 5, &PurchaseVatRecord::SupplierCode, code,
                                             CallSite(ArchiveOperation::Read, ArchiveDefs::PurchaseVatRegister, position::RegisterRead),
                                             collect(thisYear, false));
    ClosePurchaseVatRegister();
    std::vector<Found> nextYear;
    const QString next = FollowingYear();
    // After a failed first read the next year is not tried, as the detail would be dropped anyway.
    if (read && YearExists(next)) {
        // A next year whose register will not open gives the chosen year's lines only.
        OtherYearArchive purchases(ArchiveDefs::PurchaseVatRegister, next);
        if (purchases.open() == ArchiveStatus::Ok)
            read = readLines<PurchaseVatRecord>(purchases.handle(), 5, &PurchaseVatRecord::SupplierCode, code,
                                                CallSite(ArchiveOperation::Read, ArchiveDefs::PurchaseVatRegister, position::NextYearRead),
                                                collect(nextYear, true));
    }
    if (!read) {
        detail.readFailed = true;
        return detail;
    }
    // Each year is sorted by itself, so the protocols of the next year stay behind those of the
    // chosen one.
    detail.lines = linesOf(thisYear) + linesOf(nextYear);
    return detail;
}

} // namespace

QString CustomerDetailLine(const SalesVatRecord& line)
{
    return numberField(line.DocumentNumber) + QStringLiteral("   ") + tail(line.DocumentDate, line.VatCode, line.TaxableAmount, line.VatAmount);
}

QString SupplierDetailLine(const PurchaseVatRecord& line)
{
    // The protocol, the registration date and their blanks take 6 + 1 + 10 + 2 = 19 places, which
    // is where "N.fatt." begins in the supplier heading.
    return numberField(line.Protocol) + QLatin1Char(' ') + line.RegistrationDate + QStringLiteral("  ") + numberField(line.DocumentNumber)
           + QStringLiteral("   ") + tail(line.DocumentDate, line.VatCode, line.TaxableAmount, line.VatAmount);
}

InvoiceDetail ReadInvoiceDetail(AnnualListKind kind, const QString& accountCode)
{
    // Without this the registers would be searched for lines whose account code is empty.
    if (accountCode.isEmpty())
        return {};
    return kind == AnnualListKind::Customers ? customerDetail(accountCode) : supplierDetail(accountCode);
}
