#pragma once

#include "books/OpenItems.h"

#include <QString>

// The printed statement of a customer or supplier: its open items, or every item, one detail line
// a journal line and a blank line before each item, then the account's yearly figures. Pages of
// 65 lines under a heading of seven.

enum class StatementPrintResult {
    Printed,       // the document was made and shown or printed
    NameNotFound,  // the name is no account of the chart: no document
    Failed,        // the journal could not be opened or a read failed (reported): no document
};

// The statement of the account named `accountName`. The chart must be open.
StatementPrintResult PrintStatement(const QString& accountName, StatementView view, bool preview);
