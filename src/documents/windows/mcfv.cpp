/*
 * Runs the shared document entry window with the sales invoice design.
 */
#include "documents/windows/mcfv.h"

#include "documents/windows/DocumentWindowDesign.h"

mcfv::mcfv() : DocumentEntryWindow(SalesInvoiceWindow()) {}
