#pragma once

#include "core/counters/DefinitivePrint.h"
#include "core/messages/ShowMessage.h"

#include <QString>

#include <memory>
#include <optional>

// Months of the VAT books that a copy of the program is closing for good: from before it reads their
// figures (a register printed for good, a settlement stored for good) until its print is recorded or
// given up, no other copy registers into them or cancels from them (VatMonthOpen refuses), and every
// registration or cancellation another copy committed before the close began is in the figures.
//
// The months are held by record locks of the counter archive on keys that name no record, one for
// each month up to the last one closed, derived from the counter that records the close ("liqiva",
// "regiv1" ...). The system gives them back when the copy ends, however it ends, so a close that
// never ends leaves the months open.
//
// Take the counter's own lock first, without waiting (a second copy closing the same book is refused
// by it): only a copy holding that counter takes these keys, so taking them never waits for a user.
class VatMonthsClosing : public HeldPeriods {
public:
    // Holds months 1 to `lastMonth` (1 to 12) of the book whose close `closingCounter` records, then
    // waits until any posting another copy has under way has ended (its posting lock), as postings
    // wait for each other (WaitForPostingsUnderWay). Outside a unit of work.
    VatMonthsClosing(const QString& closingCounter, int lastMonth);
    ~VatMonthsClosing() override;

    // False when a lock could not be taken (its status in LastArchiveStatus): nothing may be read as
    // closing, and nothing is held.
    [[nodiscard]] bool held() const { return m_held; }

private:
    void release();

    QString m_counter;
    int m_months = 0;
    bool m_held = false;
    // While the months are held, boxes that ask nothing wait until they are let go, and nothing is
    // asked: a user who leaves a box open would keep the other copies out of them.
    std::optional<BoxesKeptBack> m_boxes;
    std::optional<NoQuestionWhileHeld> m_noQuestion;
};

// The months a definitive print holds (PrintDefinitively's holdPeriods): nothing when they could
// not be held, the status in LastArchiveStatus.
[[nodiscard]] std::unique_ptr<HeldPeriods> HoldVatMonths(const QString& closingCounter, int lastMonth);

// Whether another copy of the program is closing `month` (1 to 12) of the book whose close
// `closingCounter` records: true or false, nothing when the lock file could not be asked (its status
// in LastArchiveStatus).
[[nodiscard]] std::optional<bool> VatMonthClosingElsewhere(const QString& closingCounter, int month);
