/*
 * Runs the shared document entry window with the customer credit note design.
 */
#include "documents/windows/mccv.h"

#include "documents/windows/DocumentWindowDesign.h"

mccv::mccv() : DocumentEntryWindow(CustomerCreditNoteWindow()) {}
