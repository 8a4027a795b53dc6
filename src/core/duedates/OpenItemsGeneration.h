#pragma once

#include "core/duedates/DueSchedule.h"
#include "core/duedates/InstalmentPlan.h"
#include "core/money/Money.h"

#include <QString>
#include <optional>

// Turns a document's total into the open due dates of the account's payment terms: one record per
// instalment in the customer or supplier schedule, each under a fresh key of the schedule's
// counter. `documentReference` is the caller's document number text, `documentDate` "yyyymmdd".
// Needs a company chosen (chart and counters open). Inside a unit of work the due dates and their
// counters belong to the posting's unit and roll back with it; the posting lock may then be held
// (the due-date counters come after "mc", and no copy takes "mc" while holding one of them).
// False when an archive call failed (reported); an account without usable terms yields no due
// date and is no failure (the terms that are gone are said after the unit). `chosenTerms`, when
// not empty, names the terms the document chose, which then stand in for those on the card.
[[nodiscard]] bool GenerateOpenItemsFromPaymentTerms(const QString& accountName, Money amount, const QString& documentReference,
                                       const QString& documentDate, const QString& chosenTerms = QString());

// The due dates the generation would write, and where: the account's code, its schedule and the
// instalments of its terms.
struct PlannedOpenItems {
    QString accountCode;
    DueSchedule schedule;
    InstalmentPlan plan;
};

// The generation in two steps: what the account's terms (or `chosenTerms`) make of `amount` dated
// `documentDate`, nothing when they make no due dates; false, as above, when an archive call
// failed. Then the writing of what was planned, as above; with a `settlementDate` ("yyyymmdd") the
// due dates are written settled on it (what was collected of a document, recorded as its own).
[[nodiscard]] bool PlanOpenItemsFromPaymentTerms(const QString& accountName, Money amount, const QString& documentDate,
                                                 const QString& chosenTerms, std::optional<PlannedOpenItems>& planned);
[[nodiscard]] bool WritePlannedOpenItems(const PlannedOpenItems& planned, const QString& documentReference,
                                         const QString& documentDate, const QString& settlementDate = QString());
