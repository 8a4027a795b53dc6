#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "journal/JournalListRows.h"

class JournalRangeFields;
class ListViewControl;

// "Prima Nota": the journal lines of a range of dates, all kinds or one, entry by entry, in eight
// columns. Activating a line opens the card of its account. It reads and never writes.
class VMC : public ProgramWindow {
    Q_OBJECT
public:
    VMC();
    // The list lets go of the rows before they go: a list hidden as the window goes asks for rows.
    ~VMC() override;

    // Empties the list and fills it from the dates and the kind shown.
    void FillJournalView();
    // A row activated: the card of its account.
    void OpenAccountCard();

    const JournalRangeRows& rows() const { return m_rows; }

private:
    JournalRangeFields* m_range;
    ListViewControl* XPLV1;
    JournalRangeRows m_rows;
};
