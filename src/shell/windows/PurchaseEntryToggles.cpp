/*
 * Switches one command's menu item and toolbar button together, so that the two ways of starting
 * it stay in step. The four public functions differ only in the command and the state they pass to
 * switchEntry.
 */
#include "shell/windows/PurchaseEntryToggles.h"

#include "shell/windows/ShellServices.h"

namespace {

// The item of the menu "Registrazione" of the journal and the toolbar button of one command.
void switchEntry(const char* itemKey, int toolbarButton, bool enabled)
{
    SetMenuItemEnabled(QStringLiteral("mbs1"), QLatin1String(itemKey), enabled);
    SetToolbarButtonEnabled(toolbarButton, enabled);
}

// An item key and its button index must belong to the same command; switchEntry does not compare
// them.
constexpr const char* PurchaseInvoiceItem = "sb3";
constexpr int PurchaseInvoiceButton = 14;
constexpr const char* SupplierCreditNoteItem = "sb6";
constexpr int SupplierCreditNoteButton = 16;

} // namespace

void DisableSupplierCreditNoteEntry() { switchEntry(SupplierCreditNoteItem, SupplierCreditNoteButton, false); }
void EnableSupplierCreditNoteEntry() { switchEntry(SupplierCreditNoteItem, SupplierCreditNoteButton, true); }
void DisablePurchaseInvoiceEntry() { switchEntry(PurchaseInvoiceItem, PurchaseInvoiceButton, false); }
void EnablePurchaseInvoiceEntry() { switchEntry(PurchaseInvoiceItem, PurchaseInvoiceButton, true); }
