#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The steps of the start-up that work on archives, settings and files; the main window runs
// them in order while it loads.
namespace startup {

// The names this system goes by (the newest system the program knows), and the help file.
void SetSystemNames();

// The start date of the run, kept for the whole run.
void SetStartDate(const QDate& today);

// Creates the archives installed with the program that the data directory lacks, with their
// contents; a new installation (none of them there) also gets its companies (below), and so does
// the next start after one that was cut short before its company list was in place. Only the
// default data directory is taken for a new installation: another folder without archives gets
// nothing, so that the company list check ends the program. False when the system refused the
// writes (a full or read-only disk, no permission): the first refusal is then reported, once, and
// nothing can be opened.
bool InstallGlobalArchives();

// The step that gives a fresh data directory its companies (the list with its test companies and
// their archives for the start date's year); set by the companies' subsystem. Without it a fresh
// data directory gets an empty company list.
using CompanyInstaller = void (*)(const QString& year);
void SetCompanyInstaller(CompanyInstaller installer);

// What a copy of the program killed in the middle of a procedure leaves in the data directory
// (a creation's folder aside, a repair's temporary archive) is cleared at the next start: each
// subsystem whose procedures leave such files adds the step that clears them (once). The steps
// run after the installed archives, while this copy holds the program's run lock shared: no
// procedure that runs alone, such as the index rebuild, is under way in any copy meanwhile. The
// scratch folders of this user's saves killed midway are removed first, wherever they were made.
using LeftoversCleanup = void (*)();
void AddLeftoversCleanup(LeftoversCleanup cleanup);
void ClearLeftovers();

// Reads the parameter record into its read buffer; a record never started gets the first-run
// values stored. The parameters archive is closed again before this returns.
void ReadStartupParameters();

// The run-wide values every part reads, from the settings just read.
void SetRunWideValues();

// The print font, size, lines per page and margins of the reports, from the settings as they are
// (part of the run-wide values; the parameters window sets them again after a save).
void SetPrintValues();

// The folders "Temp", "Immagini" and "ElencoClientiFornitori" of the data directory; failures
// (the folder exists, no rights) are ignored.
void CreateDataSubfolders();

// The print-font check against the default printer's fonts: a print font the printer lacks
// falls back to "Courier New", or the user is told to choose one.
void CheckPrinterFonts(const QStringList& printerFonts);

extern const char* const CompanyListMissingText;

} // namespace startup
