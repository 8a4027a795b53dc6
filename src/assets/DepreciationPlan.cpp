#include "assets/DepreciationPlan.h"

#include "core/dates/DateValidation.h"
#include "core/messages/ShowMessage.h"

#include <algorithm>
#include <vector>

namespace {

constexpr FourDecimalAmount Hundred = FourDecimalAmount::fromUnits(100 * 10000);

FourDecimalAmount rateOf(double percent)
{
    return FourDecimalAmount::fromDouble(percent);
}

FourDecimalAmount rateIn(const GridRowArray& plan, int row, int column)
{
    return rateOf(plan.number(row, column));
}

void refuse(const char* text)
{
    Beep();
    ShowMessage(QString::fromUtf8(text), MessageStyle::Exclamation, QString());
}

// The yearly rates of the computed plan, first year first: the half first year when asked, then
// years at the rate while they fit in 100 %, and the rest in a last year of its own, so that no
// year goes above the rate.
std::vector<FourDecimalAmount> yearlyRates(FourDecimalAmount rate, bool halfFirstYear)
{
    std::vector<FourDecimalAmount> rates;
    FourDecimalAmount left = Hundred;
    if (halfFirstYear) {
        // Rates of two decimals halve exactly in four.
        rates.push_back(FourDecimalAmount::fromUnits(rate.units() / 2));
        left -= rates.back();
    }
    const qint64 fullYears = left.units() / rate.units();
    rates.insert(rates.end(), std::size_t(fullYears), rate);
    const FourDecimalAmount rest = left - rate * fullYears;
    if (rest > FourDecimalAmount())
        rates.push_back(rest);
    return rates;
}

// A row of the plan at `rate` with the quotas it gives, unrounded.
void fillRow(GridRowArray& plan, int row, const QString& number, const QString& year, double cost, FourDecimalAmount rate)
{
    const double percent = rate.toDouble();
    const double quota = cost * percent / 100;
    plan.SetItem(row, PlanColumn::Number, number);
    plan.SetItem(row, PlanColumn::Year, year);
    plan.SetItem(row, PlanColumn::Cost, cost);
    plan.SetItem(row, PlanColumn::OrdinaryRate, percent);
    plan.SetItem(row, PlanColumn::RateChange, 0.0);
    plan.SetItem(row, PlanColumn::TotalRate, percent);
    plan.SetItem(row, PlanColumn::OrdinaryQuota, quota);
    plan.SetItem(row, PlanColumn::AnticipatedRate, 0.0);
    plan.SetItem(row, PlanColumn::AnticipatedQuota, 0.0);
    plan.SetItem(row, PlanColumn::TotalQuota, quota);
    plan.SetItem(row, PlanColumn::Note, QString());
}

// Adds a row after the last one, numbered and dated on from it, at `rate`; false when the plan
// would pass its limit.
bool appendPlanRow(GridRowArray& plan, FourDecimalAmount rate)
{
    const int previous = plan.lastPlanRow();
    if (previous + 1 >= PlanRowLimit)
        return false;
    plan.Redimension(previous + 1);
    fillRow(plan, previous + 1, QString::number(qint64(plan.number(previous, PlanColumn::Number)) + 1),
            QString::number(qint64(plan.number(previous, PlanColumn::Year)) + 1), plan.number(previous, PlanColumn::Cost), rate);
    return true;
}

// Brings the rates back to 100 after an edit of row `row`: the last row takes the rate field's
// rate, the plan ends where the rates reach 100 (its last row cut back to what the others leave),
// or rows at the rate are added until they do. False when that would pass the row limit.
bool isBooked(const BookedRowFlags* booked, int row)
{
    return booked && row >= 0 && row < PlanRowLimit && (*booked)[std::size_t(row)] == 1;
}

bool keepRatesAtHundred(GridRowArray& plan, int row, FourDecimalAmount rate, const BookedRowFlags* booked)
{
    int last = plan.lastPlanRow();
    if (row < last) {
        plan.SetItem(last, PlanColumn::TotalRate, rate.toDouble());
        plan.SetItem(last, PlanColumn::OrdinaryRate, rate.toDouble());
    }
    FourDecimalAmount sum;
    for (int i = 0; i <= last; ++i) {
        sum += rateIn(plan, i, PlanColumn::TotalRate);
        sum += rateIn(plan, i, PlanColumn::AnticipatedRate);
        if (sum >= Hundred) {
            last = i;
            break;
        }
    }
    plan.Redimension(last);
    if (sum > Hundred) {
        FourDecimalAmount before;
        for (int i = 0; i < last; ++i)
            before += rateIn(plan, i, PlanColumn::TotalRate) + rateIn(plan, i, PlanColumn::AnticipatedRate);
        const double rest = (Hundred - before).toDouble();
        plan.SetItem(last, PlanColumn::OrdinaryRate, rest);
        plan.SetItem(last, PlanColumn::TotalRate, rest);
    } else if (sum < Hundred) {
        FourDecimalAmount missing = Hundred - sum;
        // A rate of 0 would add rows without end: the row limit stops it.
        while (missing > FourDecimalAmount()) {
            const FourDecimalAmount added = missing > rate ? rate : missing;
            if (!appendPlanRow(plan, added))
                return false;
            missing -= rate;
        }
    }
    for (int i = 0; i <= plan.lastPlanRow(); ++i) {
        if (isBooked(booked, i))
            continue;
        const double quota = plan.number(i, PlanColumn::Cost) * plan.number(i, PlanColumn::TotalRate) / 100;
        plan.SetItem(i, PlanColumn::OrdinaryQuota, quota);
        plan.SetItem(i, PlanColumn::TotalQuota, quota + plan.number(i, PlanColumn::AnticipatedQuota));
    }
    return true;
}

} // namespace

Money QuotaToTheCent(double quota)
{
    return Money::fromDouble(quota);
}

FourDecimalAmount PlanQuotaTotal(const GridRowArray& plan)
{
    FourDecimalAmount total;
    for (int row = 0; row <= plan.lastPlanRow(); ++row)
        total += FourDecimalAmount::fromDouble(plan.number(row, PlanColumn::TotalQuota));
    return total;
}

std::optional<Refusal> RateRefusal(double rate)
{
    const FourDecimalAmount typed = rateOf(rate);
    if (typed < rateOf(2))
        return Refusal{QStringLiteral("La percentuale non può essere minore del 2%"), MessageStyle::Exclamation, QString()};
    if (typed > Hundred)
        return Refusal{QStringLiteral("La percentuale non può essere maggiore del 100%"), MessageStyle::Exclamation, QString()};
    return std::nullopt;
}

bool CheckRateOnLeave(double rate)
{
    const std::optional<Refusal> refusal = RateRefusal(rate);
    if (refusal)
        ShowRefusal(*refusal);
    return !refusal;
}

QString PlanTooLongText()
{
    return QStringLiteral("Il piano di ammortamento non può superare 61 anni");
}

QString PlanTotalExceedsText()
{
    return QStringLiteral("Il totale delle quote annuali è maggiore all'importo da ammortizzare");
}

PlanOutcome RecomputePlan(const PlanFields& fields, GridRowArray& plan, PlanUse use)
{
    const Money depreciable = Money::fromDouble(fields.amount) - Money::fromDouble(fields.alreadyDepreciated);
    if (use == PlanUse::Registration && depreciable < Money()) {
        refuse("Importo da ammortizzare negativo");
        return PlanOutcome::Refused;
    }
    if (use == PlanUse::Registration && depreciable.isZero()) {
        refuse("Importo da ammortizzare uguale a zero");
        return PlanOutcome::Refused;
    }
    const FourDecimalAmount rate = rateOf(fields.rate);
    const Money toDepreciate = Money::fromDouble(fields.toDepreciate);
    if (rate.isZero() || toDepreciate.isZero()) {
        Beep();
        return PlanOutcome::Refused;
    }
    // Below 2 % the plan would pass its 61 years: the rate field's own check refuses it here too.
    if (!CheckRateOnLeave(fields.rate))
        return PlanOutcome::Refused;
    QString date = fields.date;
    if (!ValidateDate(date))
        return PlanOutcome::BadDate;
    if (use == PlanUse::Change
        && ShowMessage(QStringLiteral("Ricalcolare il piano di ammortamento?"), MessageStyle::QuestionNo, QString()) != MessageResult::Yes)
        return PlanOutcome::Refused;

    const std::vector<FourDecimalAmount> rates = yearlyRates(rate, fields.halfFirstYear);
    const int firstYear = date.right(4).toInt();
    plan.ClearItems();
    plan.Redimension(int(rates.size()) - 1);
    for (int row = 0; row < int(rates.size()); ++row)
        fillRow(plan, row, QString::number(row + 1), QString::number(firstYear + row), toDepreciate.toDouble(), rates[std::size_t(row)]);

    FourDecimalAmount sum;
    for (int row = 0; row < plan.rowCount(); ++row) {
        const Money quota = QuotaToTheCent(plan.number(row, PlanColumn::TotalQuota));
        plan.SetItem(row, PlanColumn::TotalQuota, quota.toDouble());
        sum += FourDecimalAmount::fromMoney(quota);
    }
    // The last year takes the cents of the rounding.
    const FourDecimalAmount difference = FourDecimalAmount::fromMoney(toDepreciate) - sum;
    if (!difference.isZero()) {
        const int last = plan.lastPlanRow();
        plan.SetItem(last, PlanColumn::TotalQuota,
                     (FourDecimalAmount::fromDouble(plan.number(last, PlanColumn::TotalQuota)) + difference).toDouble());
    }
    return PlanOutcome::Planned;
}

bool LockBookedRowEdit(const BookedRowFlags& booked, int row, int column)
{
    return column != PlanColumn::Note && isBooked(&booked, row);
}

// True when `edited` keeps every booked row of `plan` as it stands, the note apart.
bool keepsBookedRows(const GridRowArray& plan, const GridRowArray& edited, const BookedRowFlags* booked)
{
    for (int row = 0; row <= plan.lastPlanRow(); ++row) {
        if (!isBooked(booked, row))
            continue;
        if (row > edited.lastPlanRow())
            return false;
        for (int column = PlanColumn::Number; column < PlanColumn::Note; ++column)
            if (edited.GetItem(row, column) != plan.GetItem(row, column))
                return false;
    }
    return true;
}

PlanEdit RebalancePlanAfterEdit(GridRowArray& plan, int row, int column, const QString& text, double rate, double toDepreciate,
                                const BookedRowFlags* booked)
{
    if (booked && LockBookedRowEdit(*booked, row, column))
        return PlanEdit::Booked;
    GridRowArray edited = plan;
    edited.SetItem(row, column, text);
    if (column == PlanColumn::Note) {
        plan = edited;
        return PlanEdit::Done;
    }
    if (column == PlanColumn::RateChange) {
        const FourDecimalAmount applied = rateIn(edited, row, PlanColumn::OrdinaryRate) + rateIn(edited, row, PlanColumn::RateChange);
        edited.SetItem(row, PlanColumn::TotalRate, std::max(applied, FourDecimalAmount()).toDouble());
    } else if (column == PlanColumn::AnticipatedRate) {
        edited.SetItem(row, PlanColumn::AnticipatedQuota,
                       edited.number(row, PlanColumn::Cost) * edited.number(row, PlanColumn::AnticipatedRate) / 100);
    }
    if (column == PlanColumn::RateChange || column == PlanColumn::AnticipatedRate) {
        if (!keepRatesAtHundred(edited, row, rateOf(rate), booked))
            return PlanEdit::TooLong;
        if (!keepsBookedRows(plan, edited, booked))
            return PlanEdit::Booked;
    }
    plan = edited;
    if (booked)
        return PlanEdit::Done;
    return PlanQuotaTotal(plan) > FourDecimalAmount::fromDouble(toDepreciate) ? PlanEdit::TotalExceeds : PlanEdit::Done;
}

namespace {

// True when the figure at the start of the cell's text with `key` typed after it, as far as it
// reads as sign, digits and point, is 100 or more: a comma ends it, so 99,99 can be typed and 100
// cannot.
bool reachesHundred(const QString& cellText, int key)
{
    const QString typed = cellText + QChar(key);
    qsizetype end = typed.startsWith(u'-') || typed.startsWith(u'+') ? 1 : 0;
    while (end < typed.size() && (typed[end].isDigit() || typed[end] == u'.'))
        ++end;
    return typed.left(end).toDouble() >= 100;
}

} // namespace

bool FilterPlanKey(int column, const QString& cellText, int key)
{
    if (key == 9 || key == 13)
        return true;
    if (column == PlanColumn::Note || key == 8)
        return true;
    if (column == PlanColumn::RateChange && key == '-' && cellText.isEmpty())
        return true;
    if ((column == PlanColumn::RateChange || column == PlanColumn::AnticipatedRate) && reachesHundred(cellText, key))
        return false;
    if (key == ',')
        return !cellText.contains(u',');
    return key >= '0' && key <= '9';
}

bool FilterManualPlanKey(int column, const QString& cellText, int key)
{
    const bool editingKey = key == 8 || key == 9 || key == 13;
    if (column == PlanColumn::OrdinaryRate && !editingKey && reachesHundred(cellText, key))
        return false;
    return FilterPlanKey(column, cellText, key);
}

void RecomputeManualPlanRow(GridRowArray& plan, int row, int column)
{
    if (column == PlanColumn::Note || row < 0 || row >= plan.rowCount())
        return;
    // Unrounded: the grid shows two decimals, the record keeps what the figures give.
    const double totalRate = plan.number(row, PlanColumn::OrdinaryRate) + plan.number(row, PlanColumn::RateChange);
    const double cost = plan.number(row, PlanColumn::Cost);
    const double ordinaryQuota = cost * totalRate / 100;
    const double anticipatedQuota = cost * plan.number(row, PlanColumn::AnticipatedRate) / 100;
    plan.SetItem(row, PlanColumn::TotalRate, totalRate);
    plan.SetItem(row, PlanColumn::OrdinaryQuota, ordinaryQuota);
    plan.SetItem(row, PlanColumn::AnticipatedQuota, anticipatedQuota);
    plan.SetItem(row, PlanColumn::TotalQuota, ordinaryQuota + anticipatedQuota);
}

bool AppendManualPlanRow(GridRowArray& plan)
{
    const int last = plan.lastPlanRow();
    if (last + 1 >= PlanRowLimit)
        return false;
    plan.Redimension(last + 1);
    const int row = last + 1;
    plan.SetItem(row, PlanColumn::Number, QString::number(plan.number(last, PlanColumn::Number) + 1));
    plan.SetItem(row, PlanColumn::Year, int(plan.number(last, PlanColumn::Year)) + 1);
    plan.SetItem(row, PlanColumn::Cost, plan.GetItem(last, PlanColumn::Cost));
    for (int column = PlanColumn::OrdinaryRate; column <= PlanColumn::TotalQuota; ++column)
        plan.SetItem(row, column, 0.0);
    plan.SetItem(row, PlanColumn::Note, QString());
    return true;
}

bool RemoveLastPlanRow(GridRowArray& plan)
{
    if (plan.lastPlanRow() < 1)
        return false;
    plan.Redimension(plan.lastPlanRow() - 1);
    return true;
}
