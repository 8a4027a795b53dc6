#pragma once

#include "assets/GridRowArray.h"
#include "core/messages/Refusal.h"
#include "core/money/Money.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The depreciation plan of an asset: its yearly rows in a GridRowArray, columns
//   0 row number ("1" ...), 1 year, 2 amount to depreciate, 3 ordinary rate, 4 adjustment of the
//   rate, 5 rate applied, 6 ordinary quota, 7 anticipated rate, 8 anticipated quota, 9 quota of
//   the year, 10 note,
// rates in percent. A plan has at most PlanRowLimit rows, the yearly slots of the asset record.
namespace PlanColumn {
enum : int { Number = 0, Year, Cost, OrdinaryRate, RateChange, TotalRate, OrdinaryQuota, AnticipatedRate,
             AnticipatedQuota, TotalQuota, Note };
}

inline constexpr int PlanRowLimit = 61;

// The figures the plan is computed from, as the registration and change windows hold them.
struct PlanFields {
    double amount = 0;              // "Importo"
    double alreadyDepreciated = 0;  // "Importo già ammort."
    double toDepreciate = 0;        // "Importo da ammort."
    double rate = 0;                // yearly rate "%"
    QString date;                   // "Data", "dd/mm/yyyy": its year is the plan's first
    bool halfFirstYear = false;     // "Riduzione 50% primo anno"
};

enum class PlanOutcome {
    Planned,
    Refused,  // beeped and said why, or beeped alone, or not confirmed; the plan is as it was
    BadDate,  // the date check said why; the date field takes the focus back
};

// Which window works on the plan: the registration of a new asset, or the change of a stored one
// (its plan may hold booked years, and planning it again replaces what the user adjusted).
enum class PlanUse { Registration, Change };

// 1 for a row whose year was booked by the yearly run; rows past the plan count as not booked.
using BookedRowFlags = std::array<std::int16_t, PlanRowLimit>;

// Computes the plan from the fields and puts it in place of `plan`. Refuses a zero rate or amount
// with a beep, a rate outside 2 to 100 with the rate field's message, and a date that is none.
// The registration refuses a negative or zero amount to depreciate with its message first; the
// change asks "Ricalcolare il piano di ammortamento?" last, and anything but Yes changes nothing.
PlanOutcome RecomputePlan(const PlanFields& fields, GridRowArray& plan, PlanUse use = PlanUse::Registration);

// What the rebalancing after a cell edit came to.
enum class PlanEdit {
    Done,
    TotalExceeds,  // done, but the quotas add up to more than the amount to depreciate
    TooLong,       // refused: the plan would pass PlanRowLimit rows; nothing changed
    Booked,        // refused: it would edit, change or drop a booked row; nothing changed
};

// Stores `text` typed into `column` of `row` and rebalances the plan as the edit asks: an edit of
// the adjustment (4) or the anticipated rate (7) reshapes the plan so that its rates add up to
// 100 again, with `rate` (the rate field as it stands now) for the last and the added rows; the
// note (10) is stored alone. Refused edits leave `plan` untouched.
// With `booked` (the change of a stored asset), booked rows keep every cell but the note: an edit
// of one, or a rebalancing that would change or drop one, is refused; quotas of booked rows are not
// worked out again, and the total is not compared with the amount to depreciate.
PlanEdit RebalancePlanAfterEdit(GridRowArray& plan, int row, int column, const QString& text, double rate,
                                double toDepreciate, const BookedRowFlags* booked = nullptr);

// True when an edit of `column` in `row` must be refused because the row is booked: every column
// but the note.
bool LockBookedRowEdit(const BookedRowFlags& booked, int row, int column);

// The quotas of the year (column 9) over the whole plan, each taken to four decimals.
FourDecimalAmount PlanQuotaTotal(const GridRowArray& plan);

// The check of the yearly rate field when it is left: below 2 or above 100 it beeps, says so and
// answers false (the field takes the focus back); 2 and 100 pass.
bool CheckRateOnLeave(double rate);
// The same check as the field's rule: the refusal of `rate`, shown by the caller, or none.
std::optional<Refusal> RateRefusal(double rate);

// The messages of the plan.
QString PlanTooLongText();
QString PlanTotalExceedsText();

// The key filter of the plan's cells: true when `key` (a character code) may be typed into
// `column` whose text is `cellText` now; false when it is refused (the caller beeps).
bool FilterPlanKey(int column, const QString& cellText, int key);

// The plan typed by hand. Its key filter also keeps the ordinary rate (3) under 100.
bool FilterManualPlanKey(int column, const QString& cellText, int key);
// After an edit of `column` in `row`: the rate applied, the quotas and the year's total worked out
// again from the row's amount and rates, unrounded; a cell that reads as no number counts as 0.
// An edit of the note changes nothing.
void RecomputeManualPlanRow(GridRowArray& plan, int row, int column);
// A row after the last, continuing it: number and year one on, the same amount, rates and quotas
// 0, no note. False (nothing changed) on a plan of PlanRowLimit rows.
bool AppendManualPlanRow(GridRowArray& plan);
// The last row dropped; false (nothing changed) on a plan of one row.
bool RemoveLastPlanRow(GridRowArray& plan);

// The rounding rule of the plan: a quota of the computed plan to the cent, halves up (quotas are positive).
Money QuotaToTheCent(double quota);
