/*
 * Holds the fixed codes of the two party kinds, built on first use and handed out by reference.
 */
#include "parties/PartyKind.h"

const PartyTraits& TraitsOf(PartyKind kind)
{
    static const PartyTraits customer{QStringLiteral("c"), QStringLiteral("00001"), QStringLiteral("00005")};
    static const PartyTraits supplier{QStringLiteral("f"), QStringLiteral("00002"), QStringLiteral("00006")};
    return kind == PartyKind::Customer ? customer : supplier;
}
