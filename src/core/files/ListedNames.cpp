/*
 * Joins names with commas, cutting a long list short.
 */
#include "core/files/ListedNames.h"

QString ListedNames(const QStringList& names)
{
    constexpr qsizetype Shown = 3;
    if (names.size() <= Shown)
        return names.join(QStringLiteral(", "));
    // Four names end in "e un altro", five in "e altri 2".
    const qsizetype more = names.size() - Shown;
    return names.first(Shown).join(QStringLiteral(", "))
        + (more == 1 ? QStringLiteral(" e un altro") : QStringLiteral(" e altri %1").arg(more));
}
