#pragma once

#include "core/entry/ClosedVatPeriods.h"
#include "documents/DocumentHeader.h"
#include "journal/EntryDraft.h"

#include <vector>

// The month under which a document of `kind` stands in its register: the registration date's, the
// takings date's for takings.
QString DocumentRegisterMonth(VatRegisterKind kind, const DocumentHeader& header);

// Makes `steps` refuse first, under the posting lock and before anything is asked or written, when
// one of `documents` (the new one, or the one a revision or removal takes off the books) stands in
// a month closed for good in its register or settlement; the refusal is said once, asking what
// `use` asks for.
void RefuseClosedMonths(EntryPostingSteps& steps, VatRegisterKind kind, std::vector<DocumentHeader> documents, ClosedMonthUse use);
