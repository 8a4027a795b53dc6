#pragma once

#include "core/isam/Isam.h"

// One archive's program-wide state: its current handle, the buffer every read fills and the
// buffer every write takes. Windows rely on what the buffers still hold between calls.
template <class R>
struct ArchiveSlot {
    ArchiveHandle Handle = 0;
    R Read;
    R Write;
};
