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
// were written), through the supplier-and-date index. The archive must be open. None when a read
// failed before the end of the payee's entries (reported as a read at `position`): a part of them
// must not pass for the whole.
std::optional<std::vector<WithholdingRegistration>> PayeeYearRegistrations(int position, const QString& code, const QString& year);
// The same registrations handed one by one to `visit`, each with only `members` read (numbers from
// 1, ascending; the supplier and date are always read); false, reported, when a read failed.
bool ScanPayeeYear(int position, const QString& code, const QString& year, const std::function<void(const WithholdingTaxRecord&)>& visit,
                   std::span<const int> members = {});

// The view of the registrations whose payment date lies between two dates ("dd/mm/yyyy", both
// included), in date order: the eight cells of each line and the total of the withholdings
// listed. Opens and closes the archive. None when it did not open or a read failed half-way
// (reported): no part of the list may pass for the whole.
struct WithholdingView {
    std::vector<QStringList> rows;
    FourDecimalAmount total;
};
const QStringList& WithholdingViewHeadings();
std::optional<WithholdingView> WithholdingViewRows(const QString& fromDate, const QString& toDate);

// The deletion list: every registration dated on or after `fromDate` ("dd/mm/yyyy"), in date
// order, one line of 92 characters each (date, payee, withholding, and the key in the last eight
// characters), every "&" doubled. Opens and closes the archive; none, as for the view, when it did
// not open or a read failed half-way.
std::optional<QStringList> WithholdingDeletionLines(const QString& fromDate);
// The key a deletion line carries.
QString WithholdingKeyOfLine(const QString& line);

// What a deletion did: removed; the registration was no longer there (another copy deleted it);
// or the deletion failed (reported).
enum class WithholdingDeletion { Deleted, Missing, Failed };
// Deletes the registration under `key` in one unit of work. The counter "mra" keeps its value.
WithholdingDeletion DeleteWithholdingRegistration(const QString& key);
