#pragma once

#include <QObject>

class MaskedEdit;

// A date field of an entry window that starts from the year each time it is entered: the mask
// "%%/%%/%%%%" and "__/__/" with the year, only day and month to type. A date the user typed there
// and left accepted is the user's: entering the field again (a click back, a Tab after a refusal)
// keeps it, and the window puts a date of its own there only while the field holds none of the
// user's.
class EntryDateField : public QObject {
public:
    explicit EntryDateField(MaskedEdit* field);

    // The field was left: `typedDateAccepted` when it held a date the user typed (not the year's
    // template) and its check passed.
    void left(bool typedDateAccepted) { m_typed = typedDateAccepted; }
    // Whether the field holds a date the user typed.
    bool typed() const { return m_typed; }
    // The window's own date in the field, or the field emptied without its mask.
    void fill(const QString& date);
    void clear();

private:
    MaskedEdit* m_field;
    bool m_typed = false;
};
