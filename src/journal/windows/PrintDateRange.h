#pragma once

#include <QObject>

#include <optional>

class MaskedEdit;
class QWidget;

// The from and to dates of a print window of the journal ("Dalla data:", "Alla data:"), built on
// the window given as `text1` and `text2`, with their rules: entering the from date shows the
// year's mask, Esc there closes the window, and leaving it untyped takes today's date, a date
// outside the working year sending the focus back; entering the to date shows the year's mask, it
// takes digits only, and leaving it untyped takes the from date.
class PrintDateRange : public QObject {
    Q_OBJECT
public:
    // `top` in twips; the labels stand at `left` and `left` + 2640.
    PrintDateRange(QWidget* window, double left, double top);

    // The checks of a print: the from date accepted, the to date valid and not before it, each
    // refusal with its message and the focus sent to its field. False: nothing may be printed.
    bool checked();
    // Gives the from date the focus as a user entering it (the windows open so).
    void enterFromDate();

    MaskedEdit* text1;
    MaskedEdit* text2;

private:
    // The from date when it is left: today when untouched, then a date of the working year.
    bool acceptFromDate();

    // Whether the from date passed its check when last left; none before it was first left.
    std::optional<bool> m_fromAccepted;
};
