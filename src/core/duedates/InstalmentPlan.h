#pragma once

#include "core/money/Money.h"
#include "core/records/TableRecords.h"

#include <QString>
#include <vector>

struct DueInstalment {
    QString dueDate; // "yyyymmdd"
    Money amount;
};

struct InstalmentPlan {
    bool atSight = false; // one due date on the document date for the whole amount
    std::vector<DueInstalment> instalments;
};

// The due dates and amounts of a document of `amount` dated `documentDate` ("yyyymmdd", a valid
// date) under the numbers of `terms` (its kind only chooses the schedule, see DueSchedule.h).
// A negative amount (a credit note) is always due at sight. Instalments share the amount in whole
// cents, the remainder going to the first, so they add up exactly. The August rules give the
// August (or December) instalment its own day; the instalments after it keep the terms' day.
InstalmentPlan PlanInstalments(const PaymentTermsRecord& terms, const QString& documentDate, Money amount);

// `amount` in `parts` shares of whole cents, the remainder going to the first, as instalments share
// a total.
std::vector<Money> ShareAmount(Money amount, int parts);

// What is still owed of a document some of whose due dates are settled: `rest` shared among the
// instalments of `plan` that fall on none of `settledDueDates` ("yyyymmdd"), or due on the last
// instalment when each of them does. An empty plan stays empty.
InstalmentPlan RemainingInstalments(const InstalmentPlan& plan, const std::vector<QString>& settledDueDates, Money rest);
