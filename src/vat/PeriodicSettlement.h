#pragma once

#include "accounts/VatCodeTable.h"
#include "core/counters/LinesLeftOut.h"
#include "core/isam/StatusReport.h"
#include "core/money/SettlementMoney.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The VAT settlement of a period: what is asked, the figures read from the registers and the
// deferred-VAT list, and the balance they give. Procedures only; the document is laid out by
// SettlementLayout and printed and stored by SettlementRun.

enum class SettlementSpan { Month, Quarter, Year };

struct SettlementRequest {
    SettlementSpan span = SettlementSpan::Month;
    int month = 1;    // 1..12, for a month
    int quarter = 1;  // 1..4, for a quarter
    QString vatRegister{};  // "1".."9" for one register; empty for all of them

    // The takings spread over the rates of the purchases from January to the end of the period,
    // in place of the takings register.
    bool ventilation = false;
    Money takingsAmount{};
    // Codes whose purchase lines the ventilation leaves out, compared exactly as typed.
    std::array<QString, 5> excludedCodes{};

    std::optional<int> proRataPercent{};  // the deductible share of the purchase VAT
    bool wholeEuros = false;
    double interestPercent = 0;  // on a debit above the minimum; 0 for none
    double minimumDebit = 0;     // the smallest debit that is paid

    // The document.
    bool codeDescriptions = false;
    bool companyBlock = true;
    int leadingBlankLines = 0;
    QString note1{}, note2{};
};

// Taxable amount and VAT of each of the 25 code slots.
struct PerCodeTotals {
    std::array<FourDecimalAmount, VatCodeSlots> taxable{};
    std::array<FourDecimalAmount, VatCodeSlots> tax{};
    bool any(int slot) const { return !taxable[std::size_t(slot)].isZero() || !tax[std::size_t(slot)].isZero(); }
};

struct VentilationRow {
    double rate = 0;
    FourDecimalAmount taxable;  // the net of the share, to four decimals
    Money tax;
};

struct SettlementFigures {
    VatCodeRows codes;
    std::array<double, 13> balances{};  // the year's stored balances: periods 1..12, then the previous year's credit
    PerCodeTotals purchases;
    PerCodeTotals sales;    // without the lines of deferred-VAT invoices
    PerCodeTotals takings;  // empty with the ventilation
    // Deferred-VAT invoices registered in the period whose VAT is chargeable later.
    FourDecimalAmount deferredLaterTaxable, deferredLaterTax;
    // Deferred-VAT invoices collected within the period, whenever registered.
    FourDecimalAmount deferredCollectedTaxable, deferredCollectedTax;
    std::vector<VentilationRow> ventilation;
    // Codes of counted lines that stand in no slot, once each, as first met.
    QStringList unknownCodes;
};

// The year's stored balances, elements 1..13 (the periods, then the previous year's credit); all 0
// when the record cannot be read (reported at `site`, or by the archive's opening). `read`, when
// given, tells whether the figures are the stored ones: false when the archive did not open or the
// read failed; a year without a stored record is read as all 0.
std::array<double, 13> ReadVatBalances(const ArchiveCallSite& site, bool* read = nullptr);

// Reads everything the settlement needs: the VAT codes, the stored balances, and the purchase,
// sales, deferred-VAT and takings (or, with the ventilation, purchase) archives, each once. A
// failed open or read is reported and gives no figures.
std::optional<SettlementFigures> GatherSettlementFigures(const SettlementRequest& request);

// The lines of the VAT books in `months` (1 to 12, of the year) that a settlement of those months
// would count, by month: those of the purchase, sales and takings registers, and the deferred-VAT
// invoices collected in them. Nothing when an archive could not be opened or read (reported).
std::optional<LinesByMonth> VatLinesOfMonths(const std::vector<int>& months);

struct SettlementSummary {
    FourDecimalAmount previousBalance;  // positive a credit
    FourDecimalAmount purchaseVat;      // after the rounding to whole euros, when asked
    FourDecimalAmount creditablePurchaseVat;
    FourDecimalAmount salesVat;
    FourDecimalAmount takingsVat;
    FourDecimalAmount periodBalance;  // positive a credit
    bool interestDue = false;
    ExactInterest interest;
    ExactInterest debitWithInterest;
    // The element of the balances the period's balance goes to (1..12); 0 for the year.
    int element = 0;
    // What a definitive run stores there: the balance when it is a credit or a debit below the
    // minimum, else 0 (a debit that is paid carries nothing).
    FourDecimalAmount carried;
};

// The element whose balance the period starts from: 13 (the previous year's credit) for January,
// the first quarter and the year, else the period before.
int PreviousBalanceElement(const SettlementRequest& request);
int PeriodElement(const SettlementRequest& request);

// The section totals as the document prints them.
FourDecimalAmount PurchaseNormalTax(const SettlementFigures& figures);
FourDecimalAmount SalesNormalTax(const SettlementFigures& figures);  // collected deferred VAT included
FourDecimalAmount TakingsTax(const SettlementRequest& request, const SettlementFigures& figures);

SettlementSummary SummariseSettlement(const SettlementRequest& request, const SettlementFigures& figures);

// The stored balances a definitive run would replace, which it asks about before it stores: its
// element when that holds another value that is not 0, and each element of a later period of the
// year that is not 0 (elements 1..12, in order); none, it asks nothing.
std::vector<int> BalancesReplaced(const SettlementRequest& request, const SettlementFigures& figures, const SettlementSummary& summary);

// Whether a slot of a section: the normal and non-deductible purchase sections, the sales section
// (non-deductible codes count as normal there), the exempt sections.
bool InPurchaseNormal(const VatCodeRow& code, const PerCodeTotals& totals, int slot);
bool InPurchaseNonDeductible(const VatCodeRow& code, const PerCodeTotals& totals, int slot);
bool InSalesNormal(const VatCodeRow& code, const PerCodeTotals& totals, int slot);
bool InExempt(const VatCodeRow& code, const PerCodeTotals& totals, int slot);
