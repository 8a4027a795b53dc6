#pragma once

// How the program asks the system for memory, set once at start (before the first window).
//
// A report or list of a year of journal lines holds tens of megabytes (the rows of a list, the
// text of a print's pages) and is made again and again: previewed, printed, another period. By
// default the C library takes each block that large straight from the system and hands it back
// when freed, so every report pays again for pages the program has just given away; on a busy
// machine that costs more than reading the rows. Kept in the program's own heap instead, freed
// blocks up to ProgramHeapKeeps are reused by the next report.
inline constexpr long ProgramHeapKeeps = 512L * 1024 * 1024;

void KeepLargeBlocksForReuse();
