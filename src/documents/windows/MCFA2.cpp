/*
 * Hands the invoice revision design to the shared revision window.
 */
#include "documents/windows/MCFA2.h"

#include "documents/windows/PurchaseWindowDesign.h"

MCFA2::MCFA2() : PurchaseRevisionWindow(PurchaseInvoiceRevisionWindow()) {}
