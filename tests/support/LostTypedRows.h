#pragma once

#include "support/ScriptedMessages.h"

#include <QString>
#include <gtest/gtest.h>

// An entry whose typed rows the books no longer hold, as a damaged typed-rows archive rebuilt
// without them leaves it: the rows of `entryNumber` from its `from`-th on (0: every row) deleted
// from the chosen year's archive, its journal lines and every other record left as they are. False
// when a row could not be deleted.
bool DropTypedRows(const QString& entryNumber, int from = 0);

// The one box shown since `boxes` was emptied is the refusal of a revision with nothing to
// register.
testing::AssertionResult RefusedAsNothingToRegister(const ScriptedMessagePresenter& boxes);
