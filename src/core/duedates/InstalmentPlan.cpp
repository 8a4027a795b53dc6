/*
 * Works out due dates and splits amounts, touching no archive. PlanInstalments carries a month and
 * a day from one share of ShareAmount to the next; RemainingInstalments splits a rest the same way
 * over the dates still unsettled.
 */
#include "core/duedates/InstalmentPlan.h"

#include "core/dates/Calendar.h"

#include <algorithm>

namespace {

struct MonthOfYear {
    int year;
    int month;

    void moveOn(int months = 1)
    {
        month += months;
        while (month > 12) {
            month -= 12;
            ++year;
        }
    }
};

QString ymd(int year, int month, int day)
{
    return QStringLiteral("%1%2%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

} // namespace

std::vector<Money> ShareAmount(Money amount, int parts)
{
    const Money share = Money::fromCents(amount.cents() / parts);
    std::vector<Money> shares(std::size_t(parts), share);
    // 100.00 in 3 parts: shares of 33.33 make 99.99, so the first becomes 33.34. `parts` must be
    // above zero.
    shares.front() += amount - share * parts;
    return shares;
}

InstalmentPlan RemainingInstalments(const InstalmentPlan& plan, const std::vector<QString>& settledDueDates, Money rest)
{
    InstalmentPlan remaining{plan.atSight, {}};
    if (plan.instalments.empty())
        return remaining;
    for (const DueInstalment& instalment : plan.instalments) {
        if (std::find(settledDueDates.begin(), settledDueDates.end(), instalment.dueDate) == settledDueDates.end())
            remaining.instalments.push_back(instalment);
    }
    // This also keeps the number of parts passed to ShareAmount above zero.
    if (remaining.instalments.empty())
        remaining.instalments.push_back(plan.instalments.back());
    const std::vector<Money> shares = ShareAmount(rest, int(remaining.instalments.size()));
    for (std::size_t i = 0; i < shares.size(); ++i)
        remaining.instalments[i].amount = shares[i];
    return remaining;
}

InstalmentPlan PlanInstalments(const PaymentTermsRecord& terms, const QString& documentDate, Money amount)
{
    InstalmentPlan plan;
    if (terms.Instalments <= 0 || amount < Money()) {
        plan.atSight = true;
        plan.instalments.push_back({documentDate, amount});
        return plan;
    }

    MonthOfYear due{documentDate.left(4).toInt(), documentDate.mid(4, 2).toInt()};
    // The day carried from one instalment to the next.
    int workingDay = documentDate.mid(6, 2).toInt();
    due.moveOn(terms.FirstInstalment);

    for (const Money share : ShareAmount(amount, terms.Instalments)) {
        if (terms.DueDay == 30) {
            workingDay = DaysInMonth(due.year, due.month);
        } else if (terms.DueDay == 10 || terms.DueDay == 15 || terms.DueDay == 20) {
            // The 18th with DueDay 15 falls due on the 15th of the next month. Later instalments
            // already carry DueDay, so this moves the month at most once.
            if (workingDay > terms.DueDay)
                due.moveOn();
            workingDay = terms.DueDay;
        }
        // Comes before AugustRule, which then sees September.
        if (terms.SkipAugust == 1 && due.month == 8)
            due.moveOn();

        int day = workingDay;
        if (terms.AugustRule == 1 && due.month == 8) {
            day = 31;
        } else if (terms.AugustRule == 2 && (due.month == 8 || due.month == 12)) {
            // The month stays moved: after 15 September the next instalment starts from October.
            due.moveOn();
            day = 15;
        }
        // Only `day` is cut, not the carried day: 31 January, 28 February, then 31 March again.
        day = std::min(day, DaysInMonth(due.year, due.month));

        plan.instalments.push_back({ymd(due.year, due.month, day), share});
        due.moveOn();
    }
    return plan;
}
