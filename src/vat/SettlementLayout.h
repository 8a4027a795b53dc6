#pragma once

#include "vat/PeriodicSettlement.h"

#include <QStringList>

// The lines of the settlement document, one a print line, from the heading to the notes. Amounts
// stand right-aligned in their columns; a text or amount wider than its column runs on, never cut.

// The heading: the blank lines asked for, the rule, the title, the four company lines (empty when
// the company block is off), the rule and a blank line.
QStringList SettlementHeadingLines(const SettlementRequest& request);
QStringList PurchaseSectionLines(const SettlementRequest& request, const SettlementFigures& figures);
QStringList SalesSectionLines(const SettlementRequest& request, const SettlementFigures& figures);
// The takings register by code, or the ventilation rows.
QStringList TakingsSectionLines(const SettlementRequest& request, const SettlementFigures& figures);
// The balance of the period, the interest, the deferred VAT chargeable later and the notes.
QStringList SummaryLines(const SettlementRequest& request, const SettlementFigures& figures, const SettlementSummary& summary);

QStringList SettlementDocumentLines(const SettlementRequest& request, const SettlementFigures& figures,
                                    const SettlementSummary& summary);

// A VAT rate as the settlement writes it: "." before the decimals, no trailing zeros and no zero
// before the point (22, 8.5, .5).
QString SettlementRateText(double rate);
