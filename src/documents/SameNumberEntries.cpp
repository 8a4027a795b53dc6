#include "documents/SameNumberEntries.h"

#include "core/archives/ProgramArchives.h"
#include "journal/JournalScan.h"
#include "parties/OpenItemLines.h"

#include <algorithm>
#include <array>

namespace {

using namespace ArchiveOperation;

constexpr ArchiveCallSite ReadPartyLines = CallSite(Read, ArchiveDefs::JournalArchive, 1820);
constexpr ArchiveCallSite ReadItemLines = CallSite(Read, ArchiveDefs::JournalArchive, 1821);
// The index of "mc" on the account and the registration date, and on the open-item reference.
constexpr int AccountCardIndex = 11;
constexpr int OpenItemIndex = 10;

bool own(const QString& entry, const std::vector<QString>& ownEntries)
{
    return std::find(ownEntries.begin(), ownEntries.end(), entry) != ownEntries.end();
}

// The party's document of `line` (its party line) and the sign of its due dates: a customer's of
// its register, a supplier's of its number alone; the party debited on a customer's document that
// owes, credited on a supplier's. Nothing for the lines of other kinds.
bool documentOf(const JournalLineRecord& line, bool supplier, DocumentIdentity& document, bool& negative)
{
    const Money debit = Money::fromDouble(line.Debit), credit = Money::fromDouble(line.Credit);
    const bool kind = supplier ? line.EntryKind == QLatin1String("fa") || line.EntryKind == QLatin1String("ca")
                               : line.EntryKind == QLatin1String("fv") || line.EntryKind == QLatin1String("cv");
    if (!kind)
        return false;
    document = JournalLineIdentity(line, !supplier);
    negative = (supplier ? credit - debit : debit - credit) < Money();
    return true;
}

// Visits the lines under the open item `reference` while `visit` returns true, told the line and
// whether it stands under its own document's number and date (the party line of the document
// itself).
template <class Visit>
bool eachLineUnderTheItem(const QString& reference, Visit visit)
{
    const DocumentIdentity item = OpenItemIdentity(reference);
    // Registration date, document number and date, account, debit and credit, entry number, open
    // item and kind.
    static constexpr std::array<int, 9> members{1, 2, 3, 5, 6, 7, 8, 10, 13};
    return ScanJournalInOneRead(OpenItemIndex, reference, ReadItemLines, [&](const QString&, const JournalLineRecord& line) {
        return line.OpenItemReference == reference
            && visit(line, SameDocument(ScheduleKind::CustomerRemittance, JournalLineIdentity(line, false), item));
    }, members);
}

// Whether a line under the open item `reference` meets `meets` (as eachLineUnderTheItem tells it).
template <class Meets>
bool anyLineUnderTheItem(const QString& reference, Meets meets, bool& found)
{
    found = false;
    return eachLineUnderTheItem(reference, [&](const JournalLineRecord& line, bool ownNumber) {
        found = meets(line, ownNumber);
        return !found;
    });
}

bool documentKind(const QString& kind)
{
    return kind == QLatin1String("fv") || kind == QLatin1String("cv") || kind == QLatin1String("fa") || kind == QLatin1String("ca");
}

} // namespace

bool AnotherDocumentOfTheNumber(const DocumentDueDates& dueDates, bool supplier, const std::vector<QString>& ownEntries, bool& found)
{
    found = false;
    const bool negative = dueDates.amount < Money();
    // Document number and date, account, debit and credit, entry number, kind and register.
    static constexpr std::array<int, 8> members{2, 3, 5, 6, 7, 8, 13, 14};
    return ScanJournalInOneRead(AccountCardIndex, dueDates.customerCode, ReadPartyLines, [&](const QString&, const JournalLineRecord& line) {
        if (line.AccountCode != dueDates.customerCode)
            return false;
        DocumentIdentity document;
        bool lineNegative = false;
        if (!own(line.EntryNumber, ownEntries) && documentOf(line, supplier, document, lineNegative)
            && SameDocument(supplier ? ScheduleKind::Supplier : ScheduleKind::CustomerRemittance, document, IdentityOf(dueDates, supplier))
            && lineNegative == negative)
            found = true;
        return !found;
    }, members);
}

bool OtherEntriesNameTheItem(const QString& reference, const std::vector<QString>& ownEntries, bool& found)
{
    return anyLineUnderTheItem(reference, [&](const JournalLineRecord& line, bool ownNumber) {
        const bool invoice = line.EntryKind == QLatin1String("fa") || line.EntryKind == QLatin1String("fv");
        return !own(line.EntryNumber, ownEntries) && !(invoice && ownNumber);
    }, found);
}

bool CollectedOnTheItem(const QString& reference, const std::vector<QString>& ownEntries, bool supplier, ItemCollections& collected)
{
    collected = {};
    return eachLineUnderTheItem(reference, [&](const JournalLineRecord& line, bool) {
        if (!own(line.EntryNumber, ownEntries) && !documentKind(line.EntryKind)) {
            const Money debit = Money::fromDouble(line.Debit), credit = Money::fromDouble(line.Credit);
            collected.amount += supplier ? debit - credit : credit - debit;
            collected.lastDate = std::max(collected.lastDate, line.RegistrationDate);
        }
        return true;
    });
}

bool DocumentUnderItsItem(const QString& reference, const QString& kind, bool& found)
{
    return anyLineUnderTheItem(
        reference, [&](const JournalLineRecord& line, bool ownNumber) { return line.EntryKind == kind && ownNumber; }, found);
}

QString OpenItemReferenceOf(const QString& partyCode, const QString& documentDate, const QString& number)
{
    return partyCode + documentDate + SixDigitNumber(number);
}
