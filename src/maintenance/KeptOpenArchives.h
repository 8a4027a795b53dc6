#pragma once

#include <vector>

struct ArchiveDefinition;

// The archives kept open for the run (company list, VAT codes) and for the chosen company (year
// status, chart of accounts, counters), closed while a backup or a restore reads or replaces
// their files, and opened again afterwards under the same names, each call reported.
void CloseKeptOpenArchives();
void OpenKeptOpenArchivesAgain();

// Every other archive of the program still open, closed without a report before a restore
// replaces files; OpenAgain opens them again as they now stand on disk.
class OtherOpenArchives {
public:
    void close();
    void openAgain();

private:
    std::vector<const ArchiveDefinition*> m_closed;
};
