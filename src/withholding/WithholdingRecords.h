#pragma once

#include "core/money/Money.h"
#include "core/records/WithholdingTaxRecord.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// Reading and deleting the withholding-tax registrations of the chosen company and year.

// One registration as read, with its primary key.
struct WithholdingRegistration {
    QString key;
    WithholdingTaxRecord record;
};

// The registrations of payee `code` dated in `year`, in date order (equal dates in the order they
// were written), through the supplier-and-date index. The archive must be open; a read failure
// other than the end of the index ends the list (not reported).
std::vector<WithholdingRegistration> PayeeYearRegistrations(const QString& code, const QString& year);
// The same registrations handed one by one to `visit`, each with only `members` read (numbers from
// 1, ascending; the supplier and date are always read).
void ScanPayeeYear(const QString& code, const QString& year, const std::function<void(const WithholdingTaxRecord&)>& visit,
                   std::span<const int> members = {});

// The view of the registrations whose payment date lies between two dates ("dd/mm/yyyy", both
// included), in date order: the eight cells of each line and the total of the withholdings
// listed. Opens and closes the archive; reads are not reported.
struct WithholdingView {
    std::vector<QStringList> rows;
    FourDecimalAmount total;
};
const QStringList& WithholdingViewHeadings();
WithholdingView WithholdingViewRows(const QString& fromDate, const QString& toDate);

// The deletion list: every registration dated on or after `fromDate` ("dd/mm/yyyy"), in date
// order, one line of 92 characters each (date, payee, withholding, and the key in the last eight
// characters), every "&" doubled. Opens and closes the archive; reads are not reported.
QStringList WithholdingDeletionLines(const QString& fromDate);
// The key a deletion line carries.
QString WithholdingKeyOfLine(const QString& line);

// What a deletion did: removed; the registration was no longer there (another copy deleted it);
// or the deletion failed (reported).
enum class WithholdingDeletion { Deleted, Missing, Failed };
// Deletes the registration under `key` in one unit of work. The counter "mra" keeps its value.
WithholdingDeletion DeleteWithholdingRegistration(const QString& key);
