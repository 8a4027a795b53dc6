#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "journal/JournalListRows.h"

class JournalRangeFields;
class LongListControl;
class QPushButton;

// "Revisione prima nota": the journal lines of a range of dates, all kinds or one, entry by entry;
// "&Varia" opens the revision window of the chosen line's entry, or cancels in place an entry that
// has none (year-end entries, deferred-VAT collections).
class AMC : public ProgramDialog {
    Q_OBJECT
public:
    AMC();
    // The list lets go of the rows before they go: a list hidden as the window goes asks for rows.
    ~AMC() override;

    // Empties the list and fills it from the dates and the kind shown.
    void FillJournalReviewList();
    // The click on "&Varia".
    void ReviseChosenEntry();

private:
    JournalRangeFields* m_range;
    LongListControl* List1;
    QPushButton* command2;
    QPushButton* Command1;
    JournalRangeRows m_rows;
};
