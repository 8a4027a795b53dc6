#pragma once

#include "journal/EntryDraft.h"

// Where the generic entry window and its revision window report their archive calls.
inline constexpr JournalPostingPositions GenericEntryPositions{223, {224, 225}, 226, 227, {228, 229}, 230, 231, 232};
inline constexpr JournalPostingPositions RevisedEntryPositions{449, {450, 451}, 452, 453, {454, 455}, 456, 457, 464,
                                                               458, 460, 462, 461, 463};
