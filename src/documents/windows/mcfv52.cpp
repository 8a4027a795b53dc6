/*
 * Runs the shared document revision window with the deferred-VAT invoice design.
 */
#include "documents/windows/mcfv52.h"

#include "documents/windows/DocumentWindowDesign.h"

mcfv52::mcfv52() : DocumentRevisionWindow(DeferredVatSalesInvoiceRevisionWindow()) {}
