/*
 * Hands the purchase invoice design to the shared entry window.
 */
#include "documents/windows/MCFA.h"

#include "documents/windows/PurchaseWindowDesign.h"

MCFA::MCFA() : PurchaseEntryWindow(PurchaseInvoiceWindow()) {}
