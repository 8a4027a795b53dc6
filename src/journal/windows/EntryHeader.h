#pragma once

#include <QString>

class EditField;
class MaskedEdit;
class NumericEdit;
class QWidget;

// The header every journal entry window shows above its rows: the registration date `text1`, the
// document number `text2` (digits only, six at most), the document date `text3` (both dates with
// the date mask, offering the working year: StartDateFromYearOnEntry) and the description `text4`
// (25 characters), each under its caption Label1 to Label4, on two lines from `top` (twips).
struct EntryHeader {
    MaskedEdit* text1;
    EditField* text2;
    MaskedEdit* text3;
    EditField* text4;
};

struct EntryHeaderCaptions {
    QString registrationDate;
    QString description;
    double top = 120;
};

EntryHeader BuildEntryHeader(QWidget* window, const EntryHeaderCaptions& captions);

// F6 in an amount field copies the amount of the other side of the row above, when that is not 0.
void CopyAboveOnF6(NumericEdit* field, NumericEdit* above);
