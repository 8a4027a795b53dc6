#pragma once

#include "core/records/AccountRecord.h"
#include "core/records/BudgetRecord.h"
#include "core/records/CompanyRecord.h"
#include "core/records/CompanyTableRecords.h"
#include "core/records/CounterRecord.h"
#include "core/records/DueDateRecords.h"
#include "core/records/FixedAssetRecord.h"
#include "core/records/JournalRecords.h"
#include "core/records/ParameterRecord.h"
#include "core/records/TableRecords.h"
#include "core/records/VatRecords.h"
#include "core/records/WithholdingTaxRecord.h"
#include "core/records/YearStatusRecord.h"
#include "core/isam/StatusReport.h"

#include <QString>
#include <array>
#include <cstdint>

// Where an archive lies: the data directory, then the year and the company where its scope says.
enum class ArchiveScope { Global, Company, CompanyYear };

// Everything needed to name, create and report an archive.
struct ArchiveDefinition {
    const char* Prefix;
    ArchiveScope Scope;
    int Number;  // the archive's number in status reports
    int KeyLength;
    const char* Spec;
};

// The site of an archive call on `archive`, as ArchiveCall reports it (see core/isam/ArchiveCall.h).
constexpr ArchiveCallSite CallSite(int operation, const ArchiveDefinition& archive, int position)
{
    return {operation, archive.Number, position};
}

// An archive and the position where one caller reports a call on it, for tables of such calls.
struct ArchiveAtPosition {
    const ArchiveDefinition& archive;
    int position;
};

template <class R>
constexpr ArchiveDefinition DefineArchive(const char* prefix, ArchiveScope scope, int number)
{
    return {prefix, scope, number, R::KeyLength, R::Spec};
}

// Every archive of the program.
namespace ArchiveDefs {
using enum ArchiveScope;
inline constexpr ArchiveDefinition CompanyArchive = DefineArchive<CompanyRecord>("dataz", Global, 3);
inline constexpr ArchiveDefinition VatCodeArchive = DefineArchive<VatCodeRecord>("civa", Global, 9);
inline constexpr ArchiveDefinition ParameterArchive = {parameter_archive::Prefix, Global, parameter_archive::ArchiveNumber,
                                                       parameter_archive::KeyLength, ParameterRecord::Spec};
inline constexpr ArchiveDefinition NotesParameterArchive = DefineArchive<NotesParameterRecord>("parnot", Global, 47);
inline constexpr ArchiveDefinition PaymentTermsArchive = DefineArchive<PaymentTermsRecord>("cpag", Global, 20);
inline constexpr ArchiveDefinition DiaryArchive = DefineArchive<DiaryRecord>("gg", Global, 21);
inline constexpr ArchiveDefinition NotesArchive = DefineArchive<NotesRecord>("nn", Global, 48);
inline constexpr ArchiveDefinition DescriptionHistory = DefineArchive<DescriptionRecord>("dx", Global, 52);
// The schemes every new company's "cx" starts from.
inline constexpr ArchiveDefinition CustomBalanceSchemeTemplate = DefineArchive<CustomBalanceSchemeRecord>("wwcx", Global, 50);

inline constexpr ArchiveDefinition AutoEntryTemplateArchive = DefineArchive<AutoEntryTemplateRecord>("ax", Company, 10);
inline constexpr ArchiveDefinition ReservedCeArchive = DefineArchive<ReservedCeRecord>("ce", Company, 27);
inline constexpr ArchiveDefinition FixedAssetArchive = DefineArchive<FixedAssetRecord>("ba", Company, 34);
inline constexpr ArchiveDefinition DeferredVatArchive = DefineArchive<DeferredVatRecord>("is", Company, 49);
inline constexpr ArchiveDefinition CustomBalanceSchemeArchive = DefineArchive<CustomBalanceSchemeRecord>("cx", Company, 50);
inline constexpr ArchiveDefinition EntryDefaultsArchive = DefineArchive<EntryDefaultsRecord>("nx", Company, 51);

inline constexpr ArchiveDefinition YearStatusArchive = DefineArchive<YearStatusRecord>("ct", CompanyYear, 2);
inline constexpr ArchiveDefinition AccountArchive = DefineArchive<AccountRecord>("pc", CompanyYear, 1);
inline constexpr ArchiveDefinition CounterArchive = DefineArchive<CounterRecord>("pr", CompanyYear, 4);
inline constexpr ArchiveDefinition SalesVatRegister = DefineArchive<SalesVatRecord>("iv", CompanyYear, 5);
inline constexpr ArchiveDefinition PurchaseVatRegister = DefineArchive<PurchaseVatRecord>("ia", CompanyYear, 6);
inline constexpr ArchiveDefinition ReceiptsVatRegister = DefineArchive<ReceiptsVatRecord>("ic", CompanyYear, 7);
inline constexpr ArchiveDefinition EntryRowArchive = DefineArchive<EntryRowRecord>("tt", CompanyYear, 25);
inline constexpr ArchiveDefinition JournalArchive = DefineArchive<JournalLineRecord>("mc", CompanyYear, 8);
inline constexpr ArchiveDefinition VatBalanceArchive = DefineArchive<VatBalanceRecord>("si", CompanyYear, 11);
inline constexpr ArchiveDefinition CustomerRemittanceSchedule = DefineArchive<CustomerRemittanceDueRecord>("sd", CompanyYear, 17);
inline constexpr ArchiveDefinition CustomerBankReceiptSchedule = DefineArchive<CustomerBankReceiptDueRecord>("st", CompanyYear, 18);
inline constexpr ArchiveDefinition SupplierSchedule = DefineArchive<SupplierDueRecord>("sf", CompanyYear, 19);
inline constexpr ArchiveDefinition FrequentAccountsArchive = DefineArchive<FrequentAccountRecord>("ff", CompanyYear, 33);
inline constexpr ArchiveDefinition WithholdingTaxArchive = DefineArchive<WithholdingTaxRecord>("ra", CompanyYear, 35);
inline constexpr ArchiveDefinition BudgetArchive = DefineArchive<BudgetRecord>("bp", CompanyYear, 36);
} // namespace ArchiveDefs

// The archives a new company receives for itself, and those it receives for each year.
inline constexpr std::array<ArchiveDefinition, 6> CompanyArchiveSet = {
    ArchiveDefs::AutoEntryTemplateArchive, ArchiveDefs::ReservedCeArchive, ArchiveDefs::FixedAssetArchive,
    ArchiveDefs::DeferredVatArchive, ArchiveDefs::CustomBalanceSchemeArchive, ArchiveDefs::EntryDefaultsArchive};
inline constexpr std::array<ArchiveDefinition, 15> YearArchiveSet = {
    ArchiveDefs::YearStatusArchive, ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive,
    ArchiveDefs::SalesVatRegister, ArchiveDefs::PurchaseVatRegister, ArchiveDefs::ReceiptsVatRegister,
    ArchiveDefs::EntryRowArchive, ArchiveDefs::JournalArchive, ArchiveDefs::VatBalanceArchive,
    ArchiveDefs::CustomerRemittanceSchedule, ArchiveDefs::CustomerBankReceiptSchedule, ArchiveDefs::SupplierSchedule,
    ArchiveDefs::FrequentAccountsArchive, ArchiveDefs::WithholdingTaxArchive, ArchiveDefs::BudgetArchive};

// The archive of the catalogue that files named `name` (no folder, no extension, any case) are, and
// the company code and year the name holds for it: the prefix of an archive of the whole data
// directory; a code and a company's prefix; four digits, a code and a year's prefix. The code is
// any two characters, in capitals: whether it is a company's is for the caller to say. No archive
// for any other name.
struct CatalogueName {
    const ArchiveDefinition* archive = nullptr;
    QString companyCode;
    QString year;
};
CatalogueName CatalogueArchiveNamed(const QString& name);

// The full name (without extension) of an archive of the given company and year.
QString ArchiveFullName(const QString& prefix, ArchiveScope scope, const QString& companyCode, const QString& year);
QString ArchiveFullName(const ArchiveDefinition& archive, const QString& companyCode, const QString& year);
// The same for the company and year chosen at this moment.
QString ArchiveFullName(const ArchiveDefinition& archive);

// Creates the empty archive `fullName` with the key length and field specification of `archive`.
std::int16_t CreateArchive(const QString& fullName, const ArchiveDefinition& archive);
