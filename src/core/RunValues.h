#pragma once

#include <QString>

// Run-wide values set by the start-up and by the company choice, read everywhere.
inline QString DataPath;     // the data directory, always ending in "/"
inline QString CompanyCode;  // the chosen company, two capital letters
inline QString CurrentYear;  // the chosen accounting year, four digits
inline QString YearDateMask;   // "__/__/" followed by the chosen year: the preset text of date fields
inline QString YearStartDate;  // 1 January of the chosen year, "dd/mm/yyyy"
inline QString TodayText;    // the start date of the run, "dd/mm/yyyy" (not renewed past midnight)

// Set once by the start-up (always 0): the width of the main window's side panel, in twips, which
// child windows leave free when they centre themselves in the main area.
inline int SidePanelWidth = 0;

// The entry number (member 8 of its journal lines) the journal review hands to the revision window
// it opens; empty otherwise.
inline QString SelectedEntryNumber;

// The account whose card the account card window shows when it opens (set by the journal view).
inline QString CurrentAccountCode;

// The account code a collection or payment window hands to the window it shows next (the open
// credit notes of that customer or supplier).
inline QString SharedWorkText;
