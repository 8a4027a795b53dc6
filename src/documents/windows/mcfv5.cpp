/*
 * Runs the shared document entry window with the deferred-VAT invoice design.
 */
#include "documents/windows/mcfv5.h"

#include "documents/windows/DocumentWindowDesign.h"

mcfv5::mcfv5() : DocumentEntryWindow(DeferredVatSalesInvoiceWindow()) {}
