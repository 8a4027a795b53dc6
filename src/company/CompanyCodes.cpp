#include "company/CompanyCodes.h"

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
