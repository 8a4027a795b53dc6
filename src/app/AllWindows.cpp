/*
 * Gathers the registration of windows from the subsystems into one call. Each subsystem supplies
 * its own function, and this one runs them in the order written, keeping no state and returning no
 * result. A new subsystem needs both its include and its call added here.
 */
#include "app/AllWindows.h"

#include "accounts/windows/AccountWindows.h"
#include "assets/windows/AssetWindows.h"
#include "balance/windows/BalanceWindows.h"
#include "books/windows/BookWindows.h"
#include "company/windows/CompanyWindows.h"
#include "documents/windows/DocumentWindows.h"
#include "journal/windows/JournalWindows.h"
#include "lists/windows/AnnexWindows.h"
#include "lists/windows/ListWindows.h"
#include "maintenance/windows/MaintenanceWindows.h"
#include "office/windows/OfficeToolWindows.h"
#include "office/windows/OfficeWindows.h"
#include "office/windows/WriterWindows.h"
#include "parties/windows/PartyWindows.h"
#include "shell/windows/LibraryWindows.h"
#include "shell/windows/ShellWindows.h"
#include "vat/windows/VatWindows.h"
#include "withholding/windows/WithholdingWindows.h"
#include "yearend/windows/YearEndWindows.h"

// The program's main calls this once the QApplication exists and before StartApplication, so the
// registrations are complete by the time the main window is made.
void RegisterAllWindows()
{
    RegisterLibraryWindows();
    RegisterShellWindows();
    RegisterCompanyWindows();
    RegisterAccountWindows();
    RegisterJournalWindows();
    RegisterPartyWindows();
    RegisterDocumentWindows();
    RegisterBookWindows();
    RegisterVatWindows();
    RegisterBalanceWindows();
    RegisterYearEndWindows();
    RegisterWithholdingWindows();
    RegisterListWindows();
    RegisterAssetWindows();
    RegisterMaintenanceWindows();
    RegisterOfficeWindows();
    RegisterOfficeToolWindows();
    RegisterWriterWindows();
    RegisterAnnexWindows();
}
