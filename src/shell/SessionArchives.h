#pragma once

// The archives kept open for the run (company list and VAT codes, from the start-up) and for
// the chosen company (chart of accounts, counters and year status, from the company choice).

// Opens the company list and the VAT codes. False, after the message, when the company list
// can't be opened: the program can't go on.
bool OpenRunArchives();

// Closes the chosen company's chart of accounts, counters and year status before another
// company is chosen.
void CloseCompanyArchives();

// At exit: closes every archive kept open and writes the current company's name to "www".
void CloseSessionArchives();
