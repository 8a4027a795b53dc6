#pragma once

#include "core/windows/frame/ProgramWindow.h"

class CheckBox;
class EntryKindChoice;
class PrintDateRange;
class QPushButton;

// "Stampa Prima Nota": prints the journal lines of a range of dates, of every kind or of one, with
// the period and progressive totals, into the preview or straight to the printer. It stays open for
// another print.
class STMC : public ProgramWindow {
    Q_OBJECT
public:
    STMC();

    // The click on "OK".
    void PrintJournal();

private:
    PrintDateRange* m_dates;
    EntryKindChoice* m_kinds;
    CheckBox* Check2;
    QPushButton* command1;
    QPushButton* Command2;
};
