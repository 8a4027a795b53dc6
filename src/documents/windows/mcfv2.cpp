/*
 * Runs the shared document revision window with the sales invoice design.
 */
#include "documents/windows/mcfv2.h"

#include "documents/windows/DocumentWindowDesign.h"

mcfv2::mcfv2() : DocumentRevisionWindow(SalesInvoiceRevisionWindow()) {}
