#pragma once

#include <QString>

// Turns a document's total into the open due dates of the account's payment terms: one record per
// instalment in the customer or supplier schedule, each under a fresh key of the schedule's
// counter. `documentReference` is the caller's document number text, `documentDate` "yyyymmdd".
// Needs a company chosen (chart and counters open) and must not run inside the posting lock.
void GenerateOpenItemsFromPaymentTerms(const QString& accountName, double amount, const QString& documentReference,
                                       const QString& documentDate);
