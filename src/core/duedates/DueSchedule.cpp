/*
 * Maps account type and terms' kind to a schedule with its counter and status-report numbers.
 */
#include "core/duedates/DueSchedule.h"

std::optional<DueSchedule> ChooseDueSchedule(const QString& accountType, const QString& kind, Money amount)
{
    if (kind != QLatin1String("rd") && kind != QLatin1String("rb"))
        return std::nullopt;
    // The kind is checked before the sign, so a negative amount of unknown kind still gets
    // nothing, while a customer's negative "rb" goes to "sd".
    const QString used = amount < Money() ? QStringLiteral("rd") : kind;
    if (accountType == QLatin1String("c")) {
        if (used == QLatin1String("rd"))
            return DueSchedule{QStringLiteral("sd"), QStringLiteral("scaclird"), 17, used, 66};
        return DueSchedule{QStringLiteral("st"), QStringLiteral("scaclitr"), 18, used, 72};
    }
    if (accountType == QLatin1String("f") || accountType == QLatin1String("ag"))
        return DueSchedule{QStringLiteral("sf"), QStringLiteral("scafornrd"), 19, used, 78};
    return std::nullopt;
}
