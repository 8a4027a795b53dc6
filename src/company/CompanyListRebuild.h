#pragma once

// Creates the company list anew with its 380 codes: "AB" "Azienda di prova" and "AC" "Azienda
// AAAAAAAAA" in use, every other code free. The run-wide handle of the list is closed first and
// stays closed. Only the reopening of the new list is reported.
void RebuildCompanyList();
