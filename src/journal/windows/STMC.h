#pragma once

#include "core/windows/ProgramWindow.h"

#include <optional>

class CheckBox;
class EntryKindChoice;
class MaskedEdit;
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
    // The from date when it is left: today when untouched, then a date of the working year.
    bool acceptFromDate();

    MaskedEdit* text1;
    MaskedEdit* text2;
    EntryKindChoice* m_kinds;
    CheckBox* Check2;
    QPushButton* command1;
    QPushButton* Command2;
    // Whether the from date passed its check when last left; none before it was first left.
    std::optional<bool> m_fromAccepted;
};
