#pragma once

#include "documents/TakingsPosting.h"
#include "documents/windows/DocumentWindowDesign.h"

// What sets the takings windows apart: the fields every document window shows, as `document`
// says (the takings account in place of the party), and where they report their calls.
struct TakingsWindowDesign {
    DocumentWindowDesign document;
    TakingsPositions positions;
};

// "Registrazione corrispettivo" and "Revisione corrispettivo".
const TakingsWindowDesign& TakingsWindow();
const TakingsWindowDesign& TakingsRevisionWindow();
