#pragma once

// The archives kept open for the run: the company list and the VAT codes from the start-up, the
// chosen company's chart of accounts, counters and year status from the company choice.

// Opens the company list and the VAT codes. False, after the message, when the company list
// can't be opened: the program can't go on.
bool OpenRunArchives();

// At exit: closes every archive kept open and, when a company was chosen in this run, writes its
// name to "www" for the next start's preselection.
void CloseSessionArchives();
