/*
 * Holds the months of a book by taking one counter lock for each month, and tells whether another
 * copy holds a given month. The constructor takes the locks from month 1 up, waits for postings
 * under way and only then counts as holding; a failure at either step gives back what was taken.
 * The holder and the asker must build the same key for a month, so both use one function for it.
 */
#include "core/entry/VatMonthsClosing.h"

#include "core/archives/ProgramArchives.h"
#include "core/counters/PostingLock.h"

#include <algorithm>

namespace {

// "#" never begins a counter's name, so no record's lock is taken for a month.
QString closingKey(const QString& closingCounter, int month)
{
    // Counter "liqiva" and month 3 give "#liqiva03".
    return QStringLiteral("#%1%2").arg(closingCounter).arg(month, 2, 10, QChar(u'0'));
}

} // namespace

VatMonthsClosing::VatMonthsClosing(const QString& closingCounter, int lastMonth)
    : m_counter(closingCounter)
{
    for (int month = 1; month <= std::min(lastMonth, 12); ++month) {
        if (!LockCounter(closingKey(m_counter, month))) {
            release();
            return;
        }
        // Counts the locks really taken, so that a refusal at month 5 releases months 4 to 1 and
        // no other.
        m_months = month;
    }
    // A posting that found these months open before they were held ends before anything is read.
    if (!WaitForPostingsUnderWay()) {
        release();
        return;
    }
    m_held = true;
    m_boxes.emplace();
    m_noQuestion.emplace();
}

VatMonthsClosing::~VatMonthsClosing()
{
    release();
}

void VatMonthsClosing::release()
{
    // Kept across the unlocking, so that the caller of a failed close finds the status of the
    // failure.
    const std::int16_t status = LastArchiveStatus;
    for (; m_months > 0; --m_months)
        UnlockCounter(closingKey(m_counter, m_months));
    m_held = false;
    m_noQuestion.reset();
    m_boxes.reset();
    LastArchiveStatus = status;
}

std::unique_ptr<HeldPeriods> HoldVatMonths(const QString& closingCounter, int lastMonth)
{
    auto closing = std::make_unique<VatMonthsClosing>(closingCounter, lastMonth);
    if (!closing->held())
        return nullptr;
    return closing;
}

std::optional<bool> VatMonthClosingElsewhere(const QString& closingCounter, int month)
{
    const std::int16_t status = VmxLockedElsewhere(CounterArchive.Handle, closingKey(closingCounter, month));
    // Ok and Locked are both answers; another status means the question failed.
    if (status != ArchiveStatus::Ok && status != ArchiveStatus::Locked) {
        LastArchiveStatus = status;
        return std::nullopt;
    }
    LastArchiveStatus = ArchiveStatus::Ok;
    return status == ArchiveStatus::Locked;
}
