#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QLineEdit;

// A figure a window works out from fields typed (a row's VAT, a total, a collection's amount, the
// withholding) is shown before it is stored. Leaving the fields it comes from works it out; a
// confirm pressed straight from one of them finds it not yet worked out.

// What a figure was last worked out from (a row's taxable amount and code, the rows of a total),
// or that the user typed it by hand, which it then stands as. At first it stands for nothing typed
// (an empty `From`), as an empty window shows.
template <class From> class WorkedOutFrom {
public:
    // The figure was just worked out from `from`, and shown.
    void workedOut(From from)
    {
        m_from = std::move(from);
        m_typed = false;
    }
    // The user typed the figure over: it is theirs until it is worked out again.
    void typed() { m_typed = true; }
    // Whether the figure was last worked out from `now`, typed over since or not.
    bool workedOutFrom(const From& now) const { return m_from == now; }
    // Whether the figure shown stands for `now`: worked out from it, or typed by hand.
    bool standsFor(const From& now) const { return m_typed || m_from == now; }

private:
    From m_from{};
    bool m_typed = false;
};

// For a confirm, before it stores: `workOut` puts into the window the figures not yet worked out
// from what it shows. When that changed what any of `figures` shows, the user never saw what would
// be stored: told to look at the figures and confirm again, and the answer is false, nothing to
// be stored. A second press finds them worked out and stores what the window then shows.
bool WorkedOutFiguresShown(const std::vector<QLineEdit*>& figures, const std::function<void()>& workOut);

// What the user is told then.
QString FiguresWorkedOutText();
