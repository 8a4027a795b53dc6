/*
 * Puts the separator before each item after the first, " e " before the last and ", " before the
 * others, so a single item stands alone.
 */
#include "core/text/SentenceList.h"

QString SentenceList(const QStringList& items)
{
    QString list;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            list += i + 1 == items.size() ? QStringLiteral(" e ") : QStringLiteral(", ");
        list += items[i];
    }
    return list;
}
