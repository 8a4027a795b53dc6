#pragma once

#include <QString>

// Run-wide values set by the start-up and by the company choice, read everywhere.
inline QString DataPath;     // the data directory, always ending in "/"
inline QString CompanyCode;  // the chosen company, two capital letters
inline QString CurrentYear;  // the chosen accounting year, four digits
inline QString YearDateMask;   // "__/__/" followed by the chosen year: the preset text of date fields
inline QString YearStartDate;  // 1 January of the chosen year, "dd/mm/yyyy"
inline QString TodayText;    // the start date of the run, "dd/mm/yyyy" (not renewed past midnight)

// Print settings, set by the start-up and again by the parameters window; every report reads them.
inline QString PrintFontName = QStringLiteral("Courier New");
inline int PrintFontSize = 10;                  // points
inline int PrintLinesPerPage = 65;
inline QString PrintTopMarginText = QStringLiteral("10mm");  // millimetres followed by "mm"
inline QString PrintLeftMarginText = QStringLiteral("10mm");

// Set once by the start-up.
inline QString CurrentUser;        // "amministratore"
inline QString OsVersionName;      // the system's name as the program knows it
inline QString OsBuildText;        // the system's build, as text
inline QString OsServicePackText;  // the system's release description
inline QString HelpFilePath;       // the program's help beside the executable
inline QString MonthNames[13];     // 1 to 12: "Gennaio" to "Dicembre"
inline double LireEuroRate = 0;    // lire per euro
inline int EuroMode = 0;           // 1: amounts in euro with two decimals
inline int SidePanelWidth = 0;     // twips; windows subtract it when they centre themselves

// The folder chosen in the folder picker, or empty when the picker was cancelled.
inline QString PickedDirectoryPath;

