/*
 * Runs the shared purchase revision window with the supplier credit note design.
 */
#include "documents/windows/mcca2.h"

#include "documents/windows/PurchaseWindowDesign.h"

mcca2::mcca2() : PurchaseRevisionWindow(SupplierCreditNoteRevisionWindow()) {}
