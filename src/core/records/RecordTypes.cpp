// The one instantiation of every record type's member table (see RecordOf).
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

// Each line matches an extern template declaration in a record header, which keeps the files
// including that header from instantiating the members themselves. Without its line here, a use
// that is not inlined fails at link time; a second definition elsewhere breaks the one-definition
// rule.
template class RecordOf<AccountRecord>;
template class RecordOf<FrequentAccountRecord>;
template class RecordOf<BudgetRecord>;
template class RecordOf<CompanyRecord>;
template class RecordOf<AutoEntryTemplateRecord>;
template class RecordOf<ReservedCeRecord>;
template class RecordOf<EntryDefaultsRecord>;
template class RecordOf<CustomBalanceSchemeRecord>;
template class RecordOf<CounterRecord>;
template class RecordOf<CustomerRemittanceDueRecord>;
template class RecordOf<CustomerBankReceiptDueRecord>;
template class RecordOf<SupplierDueRecord>;
template class RecordOf<FixedAssetRecord>;
template class RecordOf<JournalLineRecord>;
template class RecordOf<EntryRowRecord>;
template class RecordOf<ParameterRecord>;
// VatCodeRecord comes from TableRecords.h, not VatRecords.h: the lines follow the order of the
// includes, and this group ends at DescriptionRecord.
template class RecordOf<VatCodeRecord>;
template class RecordOf<PaymentTermsRecord>;
template class RecordOf<DiaryRecord>;
template class RecordOf<NotesRecord>;
template class RecordOf<NotesParameterRecord>;
template class RecordOf<DescriptionRecord>;
template class RecordOf<SalesVatRecord>;
template class RecordOf<PurchaseVatRecord>;
template class RecordOf<ReceiptsVatRecord>;
template class RecordOf<DeferredVatRecord>;
template class RecordOf<VatBalanceRecord>;
template class RecordOf<WithholdingTaxRecord>;
// A new record type needs its header included above and a line here; the non-template members of
// RecordOf are then compiled for it, even those nothing calls.
template class RecordOf<YearStatusRecord>;
