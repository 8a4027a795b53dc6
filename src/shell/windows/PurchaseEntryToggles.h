#pragma once

// The purchase invoice and the supplier credit note are never entered at the same time: while the
// window of one is open, the menu item and the toolbar button of the other are switched off. A
// command switched on again stays off while its window is not available.

// The purchase-invoice window calls these when it loads and when it is closed.
void DisableSupplierCreditNoteEntry();
void EnableSupplierCreditNoteEntry();
// The supplier credit-note window calls these when it loads and when it is closed.
void DisablePurchaseInvoiceEntry();
void EnablePurchaseInvoiceEntry();
