/*
 * Runs the shared document revision window with the customer credit note design.
 */
#include "documents/windows/mccv2.h"

#include "documents/windows/DocumentWindowDesign.h"

mccv2::mccv2() : DocumentRevisionWindow(CustomerCreditNoteRevisionWindow()) {}
