#pragma once

#include <QString>
#include <vector>

// The open-item references (member 10) of journal lines, rewritten and nothing else. Each call
// rewrites its lines in one unit of work, every rewrite reported (operation 4, archive 8); a line
// no longer in the journal is passed over. The journal is opened and closed here.

// Gives every line of `keys` (in list order) the reference of the first of them still in the
// journal.
void GroupOpenItemLines(const std::vector<QString>& keys);

// Takes every line of `keys` out of its open item: its reference becomes empty.
void ClearOpenItemReferences(const std::vector<QString>& keys);
