/*
 * Puts a closed-month check in front of the check that a posting's steps already carry.
 */
#include "documents/ClosedMonths.h"

QString DocumentRegisterMonth(VatRegisterKind kind, const DocumentHeader& header)
{
    // Characters 3 and 4 hold the month: "05/03/2024" gives "03".
    return (kind == VatRegisterKind::Takings ? header.documentDate : header.registrationDate).mid(3, 2);
}

void RefuseClosedMonths(EntryPostingSteps& steps, VatRegisterKind kind, std::vector<DocumentHeader> documents, ClosedMonthUse use)
{
    steps.checkUnderLock = [kind, documents = std::move(documents), use, check = std::move(steps.checkUnderLock)] {
        for (const DocumentHeader& document : documents) {
            if (!VatMonthOpen(kind, document.vatRegister, DocumentRegisterMonth(kind, document), use))
                return false;
        }
        // An earlier check runs once every document has passed.
        return !check || check();
    };
}
