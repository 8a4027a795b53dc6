#pragma once

#include "core/money/Money.h"

#include <QString>
#include <vector>

// The numbers of a payment-terms record that decide its due dates.
struct PaymentTermsRule {
    int instalments = 0;           // 0: one due date on the document date ("a vista"); 1 to 4
    int firstInstalmentMonths = 0; // months from the document's month to the first due date (1 to 5)
    int dueDay = 0;                // 0 the document's day, 10/15/20 that day, 30 the month's last day
    int augustRule = 0;            // 1: August due dates on the 31st; 2: August and December to the 15th after
    int skipAugust = 0;            // 1: an instalment falling in August moves on to September
};

struct DueInstalment {
    QString dueDate; // "yyyymmdd"
    Money amount;
};

struct InstalmentPlan {
    bool atSight = false; // one due date on the document date for the whole amount
    std::vector<DueInstalment> instalments;
};

// The due dates and amounts of a document of `amount` dated `documentDate` ("yyyymmdd", a valid
// date) under `terms`. A negative amount (a credit note) is always due at sight. Instalments
// share the amount in whole cents, the remainder going to the first, so they add up exactly.
// The August rules give the August (or December) instalment its own day; the instalments after
// it keep the terms' day.
InstalmentPlan PlanInstalments(const PaymentTermsRule& terms, const QString& documentDate, Money amount);
