#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "journal/JournalListRows.h"

class LongListControl;
class MaskedEdit;
class QPushButton;

// "Annullamento singola registrazione": the journal lines from a date, one of which can be deleted
// after two confirmations; nothing else is touched.
class annsr : public ProgramDialog {
    Q_OBJECT
public:
    annsr();
    // The list lets go of the rows before they go: a list hidden as the window goes asks for rows.
    ~annsr() override;

    // Leaving the date accepted: the date shown, the lines from it on.
    void ListTheLines();
    // The click on "&Elimina".
    void DeleteChosenLine();

private:
    // The date as the field means it: today's when untyped.
    QString dateMeant() const;

    MaskedEdit* text1;
    LongListControl* List1;
    QPushButton* command2;
    QPushButton* command1;
    JournalRangeRows m_rows;
};
