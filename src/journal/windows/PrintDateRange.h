#pragma once

#include <QObject>
#include <QString>

class MaskedEdit;
class QWidget;

// The from and to dates of a print window of the journal ("Dalla data:", "Alla data:"), built on
// the window given as `text1` and `text2`, with their rules: entering the from date shows the
// year's mask, Esc there closes the window, its rule refuses a date outside the working year, and
// leaving it untyped shows today's date; entering the to date shows the year's mask, it takes
// digits only, and leaving it untyped takes the from date.
class PrintDateRange : public QObject {
    Q_OBJECT
public:
    // `top` in twips; the labels stand at `left` and `left` + 2640.
    PrintDateRange(QWidget* window, double left, double top);

    // The checks of a print, after the rules of the window (RulesAccept): the dates shown as their
    // fields mean them, the to date valid and not before the from date, each refusal with its
    // message and the focus sent to its field. False: nothing may be printed.
    bool checked();
    // Gives the from date the focus as a user entering it (the windows open so).
    void enterFromDate();

    MaskedEdit* text1;
    MaskedEdit* text2;

private:
    // The from date as its field means it: today's when untouched.
    QString fromDateMeant() const;
    // An untouched to date shown as the from date.
    void fillToDate();
};
