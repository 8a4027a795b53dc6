#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace sheet {
class SheetModel;
}

// The list of the company's deferred-VAT invoices (every year) from an invoice date on.

enum class DeferredVatFilter { All, Pending, Collected };

// The eight cells of a row: invoice date, register, number, collection date, customer, taxable,
// VAT, invoice total, as shown.
using DeferredVatRow = QStringList;

// The column headings, in order.
const QStringList& DeferredVatPositionHeadings();

// The records of the archive in invoice-date order from `fromDate` ("dd/mm/yyyy") on, filtered;
// customer names come from the chart, each code read once. Nothing when a read failed otherwise
// than by reaching the end (reported).
std::optional<std::vector<DeferredVatRow>> DeferredVatPositionRows(const QString& fromDate, DeferredVatFilter filter);

// The headings in row 1 and the rows below, every cell as text.
void FillDeferredVatPositionSheet(const std::vector<DeferredVatRow>& rows, sheet::SheetModel& sheet);
