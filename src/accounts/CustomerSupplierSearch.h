#pragma once

#include "core/records/AccountRecord.h"

#include <QString>
#include <QStringList>

// The name of the customer or supplier whose card opens next: the search window sets it, the
// customer and supplier cards take it when they load and empty it.
inline QString FoundCustomerSupplierName;

// The customers (type "c") or the suppliers (type "f") of the chosen company and year whose name,
// second name line, address or town matches `pattern` (see TextPattern), blind to case: their list
// lines in the order of the type index. An empty pattern reads nothing; a pattern that is not valid
// finds nothing. The scan ends at the first account of another type or at a failed read, keeping
// the lines found until then; no status is reported.
QStringList FindCustomersOrSuppliers(const QString& type, const QString& pattern);

// The list line of an account: name, address and town in columns of 31, 31 and 26 characters, a
// longer address or town cut to its column less one blank, every "&" doubled.
QString CustomerSupplierLine(const AccountRecord& account);

// The name that the card windows look up for a chosen list line: its first 30 characters with
// every "&&" made single again.
QString ChosenCustomerSupplierName(const QString& line);
