/*
 * Checks the chosen VAT codes by visiting all the combos as one sequence, so that a code repeated
 * in two different groups is found too.
 */
#include "lists/VatCodeChoice.h"

namespace {

template <class Visit>
void forEachCombo(const VatCodeChoice& choice, Visit visit)
{
    // Two loops, because the groups of twelve and of six are different array types and one braced
    // list cannot hold pointers to both.
    for (const auto* group : {&choice.taxable, &choice.nonTaxable, &choice.exempt})
        for (const QString& text : *group)
            visit(text);
    for (const auto* group : {&choice.vatNotShown, &choice.vatIncluded})
        for (const QString& text : *group)
            visit(text);
}

} // namespace

bool CheckAnyVatCodeChosen(const VatCodeChoice& choice)
{
    bool any = false;
    forEachCombo(choice, [&](const QString& text) { any = any || !text.isEmpty(); });
    return any;
}

bool CheckNoVatCodeChosenTwice(const VatCodeChoice& choice, const OfferedVatCodes& offered)
{
    for (const QString& code : offered) {
        if (code.isEmpty())
            continue;
        int count = 0;
        forEachCombo(choice, [&](const QString& text) { count += text == code ? 1 : 0; });
        if (count > 1)
            return false;
    }
    return true;
}
