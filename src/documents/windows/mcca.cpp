/*
 * Runs the shared purchase entry window with the supplier credit note design.
 */
#include "documents/windows/mcca.h"

#include "documents/windows/PurchaseWindowDesign.h"

mcca::mcca() : PurchaseEntryWindow(SupplierCreditNoteWindow()) {}
