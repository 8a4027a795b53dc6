#pragma once

#include "core/windows/frame/ProgramWindow.h"

class BookFrameChecks;
class CheckBox;
class NumericEdit;
class PrintDateRange;
class QLabel;
class QPushButton;

// "Stampa giornale di contabilità": the general journal book of a range of dates, lines and sheets
// numbered on from the last definitive print, into the preview or straight to the printer; a
// definitive print records how far the book was printed. The window stays open for another print,
// showing the book's progress afresh after each definitive one.
class STGC : public ProgramWindow {
    Q_OBJECT
public:
    STGC();

    // The click on "OK".
    void PrintBook();

private:
    // "Data ultima stampa:", the next line and the next sheet, from the counters.
    void showProgress();

    PrintDateRange* m_dates;
    QLabel* Label4;
    NumericEdit* text3;
    CheckBox* Check4;
    NumericEdit* text10;
    CheckBox* Check5;
    CheckBox* Check2;
    CheckBox* Check3;
    CheckBox* Check1;
    QPushButton* command1;
    QPushButton* Command2;
    BookFrameChecks* m_frameChecks;
};
