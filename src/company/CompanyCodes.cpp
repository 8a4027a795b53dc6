/*
 * Pairs 19 first letters with 20 second letters, 19 x 20 = 380 codes, once on first use; the
 * membership test searches a set built from that same list.
 */
#include "company/CompanyCodes.h"

#include <QSet>

const QStringList& CompanyCodes()
{
    static const QStringList codes = [] {
        const QString first = QStringLiteral("ABCDEFGHILMNPQRSTUZ");
        const QString second = QStringLiteral("BCDEFGHILMNOPQRSTUVZ");
        QStringList list;
        for (QChar a : first) {
            for (QChar b : second)
                list.append(QString(a) + b);
        }
        return list;
    }();
    return codes;
}

bool IsCompanyCode(const QString& code)
{
    static const QSet<QString> codes(CompanyCodes().cbegin(), CompanyCodes().cend());
    // The match is exact: "ab" and an empty text are refused.
    return codes.contains(code);
}
