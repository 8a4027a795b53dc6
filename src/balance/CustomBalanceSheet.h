#pragma once

#include "balance/PeriodAmounts.h"

#include <QString>

#include <optional>

namespace sheet {
class SheetModel;
}

// What the custom balance sheet is asked for: the scheme, the period of the chosen year
// ("dd/mm/yyyy", checked), the previous year's column, bold formula rows, whole euros.
struct CustomBalanceChoice {
    QString scheme;
    QString from;
    QString to;
    bool previousYear = false;
    bool boldFormulaRows = true;
    bool wholeEuros = true;
};

// The sheet's title: the scheme as typed, " Periodo dal ", the two dates, "/" turned into "-" and
// ":" into a blank.
QString CustomBalanceTitle(const CustomBalanceChoice& choice);

// One evaluation of a scheme: the period amounts of the chosen year and, when asked for, of the
// whole previous year, whose chart stays open until the evaluation goes.
class CustomBalanceEvaluation {
public:
    explicit CustomBalanceEvaluation(CustomBalanceChoice choice);
    ~CustomBalanceEvaluation();
    CustomBalanceEvaluation(const CustomBalanceEvaluation&) = delete;
    CustomBalanceEvaluation& operator=(const CustomBalanceEvaluation&) = delete;

    // Reads the journals. False when a read failed or the chosen year's journal does not open
    // (reported): no sheet may show figures cut short. The previous year's chart or journal that
    // does not open is reported and the evaluation goes on without its figures.
    bool gather();

    // The scheme into `sheet`: descriptions in column A, the period in column B, the previous
    // year in column C; formula rows bold when asked; rows after the last filled one deleted;
    // amounts formatted (a zero amount shows as an empty cell).
    void fill(sheet::SheetModel& sheet) const;

private:
    CustomBalanceChoice m_choice;
    PeriodAmounts m_current;
    PeriodAmounts m_previous;
    ArchiveHandle m_previousChart = 0;
};

// The year before the chosen one, four digits.
QString PreviousAccountingYear();
