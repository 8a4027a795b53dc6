#pragma once

#include "books/BookFrame.h"

#include <QObject>

class CheckBox;
class NumericEdit;

// The frame's check boxes of a book's window, made by the window where it wants them, with their
// interplay: the company block ("Intestazione azienda ") enables sheet numbering ("Numerazione
// fogli dal n.:"), which enables the first sheet's number (grey while disabled) and the year/number
// form. Unticking one unticks and disables what it enables; a state set from code acts as a click.
class BookFrameChecks : public QObject {
    Q_OBJECT
public:
    BookFrameChecks(CheckBox* companyBlock, CheckBox* sheetNumbers, NumericEdit* firstSheet, CheckBox* yearAndNumber);

    // The frame's options as the boxes stand; the preview and blank lines are the window's own.
    BookOptions options() const;
    // The company block's rule again, as its click runs it: for windows whose other choices also
    // touch sheet numbering.
    void applyCompanyBlockRule();

private:
    void companyBlockClicked(bool ticked);
    void sheetNumbersClicked(bool ticked);

    CheckBox* m_companyBlock;
    CheckBox* m_sheetNumbers;
    NumericEdit* m_firstSheet;
    CheckBox* m_yearAndNumber;
};
