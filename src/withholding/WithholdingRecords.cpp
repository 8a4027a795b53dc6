/*
 * Reads the withholding-tax archive for certifications, summary, view and deletion list, and
 * deletes single registrations. The lists share one scan helper that tells a normal end from a
 * failed read, and a list cut short by a failure is thrown away, not returned. The payee scans
 * expect the archive to be open already, whereas the view, the deletion list and the deletion open
 * and close it themselves. The deletion list carries each primary key at the end of its line, and
 * that key is what the deletion takes.
 */
#include "withholding/WithholdingRecords.h"

#include "accounts/AccountNames.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/money/NumberFormat.h"
#include "core/text/ColumnText.h"
#include "core/text/ListText.h"

namespace {

using namespace ArchiveOperation;

const QString ViewAmount = QStringLiteral("###,###,##0.00");
const ArchiveCallSite DeleteSite = CallSite(Delete, ArchiveDefs::WithholdingTaxArchive, 8539);
// A scan that fails half-way is reported at a position of its own for each list.
const ArchiveCallSite ScanViewSite = CallSite(Read, ArchiveDefs::WithholdingTaxArchive, 8540);
const ArchiveCallSite ScanDeletionSite = CallSite(Read, ArchiveDefs::WithholdingTaxArchive, 8541);

// Reads the archive's registrations in the order of `index` from `from` on, while `visit` asks
// for more. False when a read failed before the end (reported at `failure`): what was visited is
// then part of the list only.
template <class Visit>
bool scan(const ArchiveCallSite& failure, int index, const QString& from, Visit visit, std::span<const int> members = {})
{
    // One record serves the whole scan and is overwritten at each step, so a visitor must copy
    // what it wants to keep.
    WithholdingTaxRecord record;
    const std::int16_t status = VmxScan(WithholdingTaxArchive.Handle, index, from, record,
                                        [&](const QString& key) { return visit(key, record); }, members);
    // Running out of entries, or finding none at all, is a normal end; any other status is
    // reported and makes the list incomplete.
    if (status == ArchiveStatus::Ok || status == ArchiveStatus::NotFound || status == ArchiveStatus::EndOfIndex)
        return true;
    ArchiveCall(failure, status);
    return false;
}

QString dateOf(const QString& ymd)
{
    return DmyDigitsToDate(YmdToDmyDigits(ymd));
}

} // namespace

namespace {

template <class Visit>
bool scanPayeeYear(int position, const QString& code, const QString& year, Visit visit, std::span<const int> members)
{
    // Code and year form the start of the index key: code 00012 and year 2024 give 000122024,
    // which matches an entry 0001220240315. Matching entries lie together in the index, so the
    // scan starts at the prefix and stops at the first entry without it.
    const QString prefix = code + year;
    return scan(CallSite(Read, ArchiveDefs::WithholdingTaxArchive, position), 3, prefix, [&](const QString& key, const WithholdingTaxRecord& record) {
        if (!record.SupplierAndDate.startsWith(prefix))
            return false;
        // The index holds the payee and the date; the registration counts by its own members.
        if (record.SupplierCode == code && record.PaymentDate.startsWith(year))
            visit(key, record);
        return true;
    }, members);
}

} // namespace

std::optional<std::vector<WithholdingRegistration>> PayeeYearRegistrations(int position, const QString& code, const QString& year)
{
    // Whole records are needed here, hence the empty member list; entries gathered before a
    // failure are dropped with this vector.
    std::vector<WithholdingRegistration> found;
    if (!scanPayeeYear(position, code, year, [&](const QString& key, const WithholdingTaxRecord& record) { found.push_back({key, record}); }, {}))
        return std::nullopt;
    return found;
}

bool ScanPayeeYear(int position, const QString& code, const QString& year, const std::function<void(const WithholdingTaxRecord&)>& visit,
                   std::span<const int> members)
{
    // The payee and the date decide which registrations count, so they are always read.
    std::vector<int> read;
    // An empty list stays empty, which reads whole records as in PayeeYearRegistrations. Otherwise
    // members 1 to 3 come first and are skipped in the caller's list, so 4, 5, 7, 8 becomes 1, 2,
    // 3, 4, 5, 7, 8: ascending and without repeats.
    if (!members.empty()) {
        read = {1, 2, 3};
        for (const int member : members) {
            if (member > 3)
                read.push_back(member);
        }
    }
    return scanPayeeYear(position, code, year, [&](const QString&, const WithholdingTaxRecord& record) { visit(record); }, read);
}

const QStringList& WithholdingViewHeadings()
{
    // The order has to match the eight cells that WithholdingViewRows puts in each row.
    static const QStringList headings{QStringLiteral("Data"),         QStringLiteral("Fornitore"), QStringLiteral("Imp. soggetto"),
                                      QStringLiteral("%"),            QStringLiteral("Rit. acconto"), QStringLiteral("Non soggetto"),
                                      QStringLiteral("Corrisposto"),  QStringLiteral("Causale")};
    return headings;
}

std::optional<WithholdingView> WithholdingViewRows(const QString& fromDate, const QString& toDate)
{
    WithholdingView view;
    // With the year first, dates compare correctly as text, which the range tests below rely on.
    const QString from = DateToYmd(fromDate), to = DateToYmd(toDate);
    OpenWithholdingTaxArchive();
    // An archive that does not open says so itself.
    bool whole = LastArchiveStatus == ArchiveStatus::Ok;
    // A range whose start lies after its end is not an error: nothing is scanned and the view
    // comes back empty, with a zero count of rows, rather than as none.
    if (whole && from <= to) {
        AccountNames names;
        whole = scan(ScanViewSite, 1, from, [&](const QString&, const WithholdingTaxRecord& r) {
            // The entries come in date order, so the first one past the end closes the scan; an
            // entry before the start is merely passed over.
            if (r.PaymentDate > to)
                return false;
            if (r.PaymentDate < from)
                return true;
            view.rows.push_back({dateOf(r.PaymentDate), names.name(r.SupplierCode), FormatNumber(r.SubjectAmount, ViewAmount),
                                 FormatNumber(r.RatePercent, QStringLiteral("#0.00")), FormatNumber(r.WithholdingTax, ViewAmount),
                                 FormatNumber(r.NotSubjectAmount, ViewAmount), FormatNumber(r.AmountPaid, ViewAmount), r.Reason});
            view.total += FourDecimalAmount::fromDouble(r.WithholdingTax);
            return true;
        });
    }
    CloseWithholdingTaxArchive();
    if (!whole)
        return std::nullopt;
    return view;
}

std::optional<QStringList> WithholdingDeletionLines(const QString& fromDate)
{
    QStringList lines;
    OpenWithholdingTaxArchive();
    bool whole = LastArchiveStatus == ArchiveStatus::Ok;
    if (whole) {
        AccountNames names;
        // The range has no upper end, so the visitor never stops the scan and everything from the
        // date on is listed.
        whole = scan(ScanDeletionSite, 1, DateToYmd(fromDate), [&](const QString& key, const WithholdingTaxRecord& r) {
            const QString amount = RightAlignedWhole(FormatNumber(r.WithholdingTax, QStringLiteral("###,##0.00")), 13);
            // The parts add up to 10+1+30+13+30+8 = 92. Ampersands are doubled after the name is
            // cut to 30, so a name with one makes the line a character longer; the key is unharmed
            // because WithholdingKeyOfLine counts from the right.
            lines.push_back(DoubledAmpersands(dateOf(r.PaymentDate) + u' ' + names.name(r.SupplierCode).leftJustified(30, u' ', true)
                                              + amount + QString(30, u' ') + key));
            return true;
        });
    }
    CloseWithholdingTaxArchive();
    if (!whole)
        return std::nullopt;
    return lines;
}

QString WithholdingKeyOfLine(const QString& line)
{
    return line.right(8);
}

// The registration is read before it is deleted, inside the same unit, to tell one already gone
// from a real failure.
WithholdingDeletion DeleteWithholdingRegistration(const QString& key)
{
    OpenWithholdingTaxArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok) {
        CloseWithholdingTaxArchive();
        return WithholdingDeletion::Failed;
    }
    bool missing = false;
    const bool deleted = RunUnitOfWork(DeleteSite, [&] {
        // Reset within the unit so that, should its body run more than once, the flag speaks for
        // the last run.
        missing = false;
        QString indexKey, primaryKey;
        WithholdingTaxRecord record;
        // Reads into a local record, leaving the archive's shared read buffer as it was.
        const std::int16_t found = VmxGet(WithholdingTaxArchive.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, record);
        if (found == ArchiveStatus::NotFound || found == ArchiveStatus::EndOfIndex) {
            missing = true;
            return false;
        }
        if (!ArchiveCallOk(CallSite(Read, ArchiveDefs::WithholdingTaxArchive, 8539), found))
            return false;
        return ArchiveCallOk(DeleteSite, VmxDelete(WithholdingTaxArchive.Handle, key));
    });
    CloseWithholdingTaxArchive();
    if (deleted)
        return WithholdingDeletion::Deleted;
    // A missing registration also ends the unit with false, so the flag is what separates the two
    // outcomes.
    return missing ? WithholdingDeletion::Missing : WithholdingDeletion::Failed;
}
