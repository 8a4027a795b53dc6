#pragma once

#include "core/isam/StatusReport.h"

#include <QString>
#include <cstdint>
#include <optional>

// The counter "conto" numbers every new account of the chart: mastri, conti, sottoconti, customers,
// suppliers and agents. Codes have five digits.
inline const QString ContoCounter = QStringLiteral("conto");
constexpr std::int32_t LastAccountNumber = 99999;

// Holds the lock of "conto" from construction until destruction, so that a name can be checked
// and the account written while no other copy of the program draws a code. The release is reported
// at `releaseSite` when one is given.
class ContoCounterLock {
public:
    explicit ContoCounterLock(std::optional<ArchiveCallSite> releaseSite = std::nullopt);
    ~ContoCounterLock();
    ContoCounterLock(const ContoCounterLock&) = delete;
    ContoCounterLock& operator=(const ContoCounterLock&) = delete;
    bool held() const { return m_held; }

private:
    bool m_held;
    std::optional<ArchiveCallSite> m_releaseSite;
};

// The message shown when "conto" stands at 99999 and no account can be numbered any more.
QString ContoCounterFullText();
