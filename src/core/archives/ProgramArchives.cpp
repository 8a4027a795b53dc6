/*
 * Defines the program-wide archive slots and ties each to its definition and its opening in one
 * constant table. The table holds references, so whoever reaches an archive through it works on
 * the same handle and buffers as code naming the slot directly. ArchiveCatalogue hands out the
 * whole table for walking, and CatalogueEntry finds one row by the definition's prefix. A slot
 * added here also needs its row in the table, or looking it up by name ends the run.
 */
#include "core/archives/ProgramArchives.h"

#include "core/archives/DeferredVatAccount.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

ArchiveSlot<CompanyRecord> CompanyArchive;
// Its row names no opening, so both positions stay 0 and callers give their own; the same holds
// for the companies, year status, accounts and counters.
ArchiveSlot<VatCodeRecord> VatCodeArchive;
ArchiveSlot<NotesParameterRecord> NotesParameterArchive;
ArchiveSlot<PaymentTermsRecord> PaymentTermsArchive;
// Opens and closes at 1291 and 1293, as NotesArchive does, so those positions alone don't tell the
// two apart. Only this one is made when missing, reported at 1290.
ArchiveSlot<DiaryRecord> DiaryArchive;
ArchiveSlot<NotesRecord> NotesArchive;
ArchiveSlot<DescriptionRecord> DescriptionHistory;
ArchiveSlot<AutoEntryTemplateRecord> AutoEntryTemplateArchive;
// Its opening {9720, CreatedClose, 2339, "ba"} reads in field order: open reported at 9720, close
// at 3008, creation at 2339, and counter "ba" added if lacking.
ArchiveSlot<FixedAssetRecord> FixedAssetArchive;
// Needs EnsureDeferredVatAccount after a creation. Its row passes nullptr for the counter so that
// the function lands in the fifth field.
ArchiveSlot<DeferredVatRecord> DeferredVatArchive;
ArchiveSlot<CustomBalanceSchemeRecord> CustomBalanceSchemeArchive;
ArchiveSlot<EntryDefaultsRecord> EntryDefaultsArchive;
ArchiveSlot<YearStatusRecord> YearStatusArchive;
ArchiveSlot<AccountRecord> AccountArchive;
ArchiveSlot<CounterRecord> CounterArchive;
ArchiveSlot<SalesVatRecord> SalesVatRegister;
ArchiveSlot<PurchaseVatRecord> PurchaseVatRegister;
ArchiveSlot<ReceiptsVatRecord> ReceiptsVatRegister;
ArchiveSlot<EntryRowRecord> EntryRowArchive;
ArchiveSlot<JournalLineRecord> JournalArchive;
ArchiveSlot<VatBalanceRecord> VatBalanceArchive;
ArchiveSlot<CustomerRemittanceDueRecord> CustomerRemittanceSchedule;
ArchiveSlot<CustomerBankReceiptDueRecord> CustomerBankReceiptSchedule;
ArchiveSlot<SupplierDueRecord> SupplierSchedule;
ArchiveSlot<FrequentAccountRecord> FrequentAccountsArchive;
// A creation adds the counter "mra"; the position of its report is 2340.
ArchiveSlot<WithholdingTaxRecord> WithholdingTaxArchive;
ArchiveSlot<BudgetRecord> BudgetArchive;

namespace {

// A slot whose record type is not the one its archive is defined with does not compile.
template <const ArchiveDefinition& Archive, class R>
constexpr CataloguedArchive entry(ArchiveSlot<R>& slot, ArchiveOpening opening = {})
{
    // Compares the text of the two specifications, not their addresses, at compile time. Two
    // record types with identical specifications would therefore pass for one another.
    static_assert(std::string_view(Archive.Spec) == std::string_view(R::Spec), "the slot holds another record type");
    // Binds references to the slot's members. The slots have static storage, so their addresses
    // are constants and the table can be constexpr although the buffers change at run time.
    return {Archive, slot.Handle, slot.Read, slot.Write, opening};
}

// Every archive made when missing reports its close at one position.
constexpr int CreatedClose = 3008;

// An archive without an opening here is opened and closed at positions its callers name.
constexpr CataloguedArchive catalogue[] = {
    entry<ArchiveDefs::ParameterArchive>(ParameterArchive),
    entry<ArchiveDefs::CompanyArchive>(CompanyArchive),
    entry<ArchiveDefs::VatCodeArchive>(VatCodeArchive),
    entry<ArchiveDefs::NotesParameterArchive>(NotesParameterArchive, {1310, 1313}),
    entry<ArchiveDefs::PaymentTermsArchive>(PaymentTermsArchive, {21, 40}),
    entry<ArchiveDefs::DiaryArchive>(DiaryArchive, {1291, 1293, 1290}),
    entry<ArchiveDefs::NotesArchive>(NotesArchive, {1291, 1293}),
    entry<ArchiveDefs::DescriptionHistory>(DescriptionHistory, {9721, CreatedClose, 4339}),

    entry<ArchiveDefs::AutoEntryTemplateArchive>(AutoEntryTemplateArchive, {20, 39}),
    entry<ArchiveDefs::FixedAssetArchive>(FixedAssetArchive, {9720, CreatedClose, 2339, "ba"}),
    entry<ArchiveDefs::DeferredVatArchive>(DeferredVatArchive, {9720, CreatedClose, 4339, nullptr, EnsureDeferredVatAccount}),
    entry<ArchiveDefs::CustomBalanceSchemeArchive>(CustomBalanceSchemeArchive, {9721, CreatedClose, 4337}),
    entry<ArchiveDefs::EntryDefaultsArchive>(EntryDefaultsArchive, {9721, CreatedClose, 4338}),

    entry<ArchiveDefs::YearStatusArchive>(YearStatusArchive),
    entry<ArchiveDefs::AccountArchive>(AccountArchive),
    entry<ArchiveDefs::CounterArchive>(CounterArchive),
    entry<ArchiveDefs::SalesVatRegister>(SalesVatRegister, {25, 44}),
    entry<ArchiveDefs::PurchaseVatRegister>(PurchaseVatRegister, {23, 42}),
    entry<ArchiveDefs::ReceiptsVatRegister>(ReceiptsVatRegister, {24, 43}),
    entry<ArchiveDefs::EntryRowArchive>(EntryRowArchive, {36, 54}),
    entry<ArchiveDefs::JournalArchive>(JournalArchive, {27, 46}),
    entry<ArchiveDefs::VatBalanceArchive>(VatBalanceArchive, {34, 52}),
    entry<ArchiveDefs::CustomerRemittanceSchedule>(CustomerRemittanceSchedule, {32, 50}),
    entry<ArchiveDefs::CustomerBankReceiptSchedule>(CustomerBankReceiptSchedule, {35, 53}),
    entry<ArchiveDefs::SupplierSchedule>(SupplierSchedule, {33, 51}),
    entry<ArchiveDefs::FrequentAccountsArchive>(FrequentAccountsArchive, {19, 42}),
    entry<ArchiveDefs::WithholdingTaxArchive>(WithholdingTaxArchive, {9721, CreatedClose, 2340, "mra"}),
    entry<ArchiveDefs::BudgetArchive>(BudgetArchive, {21721, CreatedClose, 21340}),
};

} // namespace

std::span<const CataloguedArchive> ArchiveCatalogue()
{
    // The span takes its length from the array, so a new row is included without changing a count.
    return catalogue;
}

// The reference returned points into the static table and stays valid for the whole run.
const CataloguedArchive& CatalogueEntry(const ArchiveDefinition& archive)
{
    for (const CataloguedArchive& e : catalogue) {
        // Matches by the prefix's text, and the first match wins, so prefixes must be unique in
        // the table.
        if (std::string_view(e.archive.Prefix) == archive.Prefix)
            return e;
    }
    std::fprintf(stderr, "archive \"%s\" is not in the catalogue of the program's archives\n", archive.Prefix);
    // Returning is no option: the result is a reference and there is no row to refer to.
    std::abort();
}
