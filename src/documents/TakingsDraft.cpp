#include "documents/TakingsDraft.h"

#include <algorithm>

DocumentDraft MakeTakingsDraft(const DocumentHeader& header, const DocumentRows& rows)
{
    DocumentDraft draft = MakeDocumentDraft(TakingsKind, header, rows);
    // The document kit leaves out counter-accounts whose rows cancel out and moves a negative one
    // to the debit; the takings keep one credit per counter-account named, as the register's
    // readers expect. The kit's VAT line, last when there is VAT, stays as it is.
    std::vector<EntryDraftLine>& lines = draft.entry.lines;
    Money vat;
    for (const DocumentRow& row : rows)
        vat += row.vat;
    const std::vector<EntryDraftLine> vatLine(vat.isZero() ? lines.end() : lines.end() - 1, lines.end());
    lines.erase(lines.begin() + 1, lines.end());
    for (const CounterAccountGroup& group : GroupByCounterAccount(rows)) {
        if (!group.name.isEmpty())
            lines.push_back({group.name, {}, {}, group.amount});
    }
    lines.insert(lines.end(), vatLine.begin(), vatLine.end());
    std::erase_if(draft.registerLines, [](const VatCodeGroup& group) { return group.taxable.isZero(); });
    return draft;
}
